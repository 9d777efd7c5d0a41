// Module topic 2: teasing.
#speaker:characterName
#speaker_portrait:characterName_neutral
#listener_portrait:empty
#voice:characterName_hello
Κάποια παιδιά κάνουν συνέχεια αστεία για την προφορά μου. Λένε ότι είναι μόνο για πλάκα.
#speaker:characterName
#send_question_m_id:102
Είναι μόνο για πλάκα αν ένας δεν γελάει;
* [Όχι, τότε δεν είναι πλάκα. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Κι εγώ αυτό πιστεύω. Ευχαριστώ.
* [Ναι, τα αστεία είναι αστεία. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Ένα αστείο είναι αστείο μόνο όταν μπορούν να γελάσουν όλοι.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:102
Νομίζω ότι υπάρχει ένα πετράδι εδώ κοντά.
-> END
