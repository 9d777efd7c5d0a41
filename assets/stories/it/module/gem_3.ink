// Gem question 3: picking teams.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:3
#send_question_m_id:3
Una gemma! La sua domanda: state scegliendo le squadre, e un compagno viene sempre scelto per ultimo. Che cosa fai?
* [A. Questa volta lo scegli per primo. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Giusto! La gemma brilla di più.
* [B. Scegli prima i tuoi migliori amici. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  Allora lo stesso compagno aspetta di nuovo. La gemma resta spenta.
* [C. Contate uno-due, così le squadre sono giuste. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:multi]
  #answer:correct_C
  #speaker:empty
  Giusto! Squadre giuste, e nessuno è l'ultimo. La gemma brilla di più.
- #speaker:empty
#feedback_m:3
Ci sono ancora gemme nascoste? Chiedi alla tua squadra!
-> END
