// Module topic 3: working as a team.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Τα καταφέρνω στους γρίφους, αλλά κανείς δεν μου ζητάει ποτέ να βοηθήσω.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:103
Θέλεις να λύσουμε μαζί τον επόμενο γρίφο;
* [Ναι, μπορείς να μας βοηθήσεις! $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Αλήθεια; Πάμε!
* [Όχι τώρα. $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Α. Εντάξει. Ίσως αργότερα.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:103
Κάθε ομάδα χρειάζεται διαφορετικούς παίκτες.
-> END
