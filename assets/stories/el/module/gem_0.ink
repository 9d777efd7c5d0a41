// Gem question 0: a new classmate.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:0
#send_question_m_id:0
Βρήκες ένα πετράδι! Η ερώτησή του: μια καινούργια μαθήτρια στέκεται μόνη στο διάλειμμα. Τι κάνεις;
* [A. Της ζητάς να παίξει μαζί σας. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Σωστά! Το πετράδι λάμπει πιο πολύ.
* [B. Περιμένεις να ρωτήσει εκείνη. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  Είναι δύσκολο να ρωτήσεις όταν είσαι καινούργιος. Το πετράδι μένει θαμπό.
* [C. Την αφήνεις ήσυχη. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Όταν σε αφήνουν μόνο, μπορεί να νιώθεις μοναξιά. Το πετράδι μένει θαμπό.
- #speaker:empty
#feedback_m:0
Συνέχισε να ψάχνεις τα άλλα πετράδια!
-> END
