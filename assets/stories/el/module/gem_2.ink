// Gem question 2: different food.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:2
#send_question_m_id:2
Ένα πετράδι! Η ερώτησή του: ένας συμμαθητής φέρνει ένα φαγητό που δεν έχεις ξαναδεί. Τι λες;
* [A. "Μπλιαχ!" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Αυτό θα πλήγωνε. Το πετράδι μένει θαμπό.
* [B. "Πώς λέγεται;" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Σωστά! Η περιέργεια είναι κι αυτή ένα είδος φιλικότητας. Το πετράδι λάμπει πιο πολύ.
* [C. Τίποτα, και κοιτάς αλλού. $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Το να κοιτάς αλλού μπορεί κι αυτό να φανεί αγενές. Το πετράδι μένει θαμπό.
- #speaker:empty
#feedback_m:2
Συνέχισε να ψάχνεις τα άλλα πετράδια!
-> END
