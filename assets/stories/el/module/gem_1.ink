// Gem question 1: a mean nickname.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:1
#send_question_m_id:1
Ένα πετράδι! Η ερώτησή του: οι φίλοι σου φωνάζουν έναν συμμαθητή με ένα κακό παρατσούκλι. Τι κάνεις;
* [A. Γελάς για να σε συμπαθούν. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Όταν γελάς μαζί τους, το παρατσούκλι μένει. Το πετράδι μένει θαμπό.
* [B. Λες ότι δεν είναι αστείο. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Σωστά! Μία φωνή μπορεί να αλλάξει μια παρέα. Το πετράδι λάμπει πιο πολύ.
* [C. Φεύγεις. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Το να φύγεις είναι καλύτερο από το να συμμετέχεις, αλλά ο συμμαθητής μένει μόνος. Το πετράδι μένει θαμπό.
- #speaker:empty
#feedback_m:1
Συνέχισε να ψάχνεις τα άλλα πετράδια!
-> END
