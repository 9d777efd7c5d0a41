// Module topic 1: being left out.
#speaker:characterName
#speaker_portrait:characterName_sad
#listener_portrait:empty
#voice:characterName_hello
Χθες κανείς δεν με διάλεξε για την ομάδα του. Έκανα πως δεν με ένοιαζε.
#speaker:characterName
#send_question_m_id:101
Τι θα μπορούσαν να κάνουν οι άλλοι;
* [Να μου ζητήσουν να μπω. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Ναι. Θα έφτανε απλώς να με ρωτήσουν.
* [Τίποτα, οι ομάδες είναι ομάδες. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Ίσως. Αλλά ένιωσα ότι κανείς δεν με έβλεπε.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:101
Ευχαριστώ που με άκουσες.
-> END
