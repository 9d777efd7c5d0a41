// Module topic 0: welcome, and what the gems are.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Γεια! Μια μάγισσα έκρυψε τα πετράδια της φιλίας σε όλο το σχολείο.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:100
Κάθε πετράδι έχει μια ερώτηση. Θα τα ψάξεις με την ομάδα σου;
* [Ναι, μαζί! $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  Τέλεια! Μοιράσου με όλους ό,τι βρίσκεις.
* [Προτιμώ να ψάξω χωρίς ομάδα. $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_neutral
  Τα πετράδια λάμπουν μόνο όταν τα βρίσκει όλη η ομάδα. Δοκιμάστε μαζί.
- #speaker:characterName
#feedback_m:100
Καλή επιτυχία!
-> END
