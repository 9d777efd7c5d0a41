// Gem question 3: picking teams.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:3
#send_question_m_id:3
Ένα πετράδι! Η ερώτησή του: διαλέγετε ομάδες, και ένας συμμαθητής διαλέγεται πάντα τελευταίος. Τι κάνεις;
* [A. Τον διαλέγεις πρώτο αυτή τη φορά. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Σωστά! Το πετράδι λάμπει πιο πολύ.
* [B. Διαλέγεις πρώτα τους καλύτερούς σου φίλους. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  Τότε ο ίδιος συμμαθητής περιμένει ξανά. Το πετράδι μένει θαμπό.
* [C. Μετράτε ένα-δύο για να είναι δίκαιες οι ομάδες. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:multi]
  #answer:correct_C
  #speaker:empty
  Σωστά! Δίκαιες ομάδες, και κανείς δεν είναι τελευταίος. Το πετράδι λάμπει πιο πολύ.
- #speaker:empty
#feedback_m:3
Υπάρχουν ακόμα κρυμμένα πετράδια; Ρώτα την ομάδα σου!
-> END
