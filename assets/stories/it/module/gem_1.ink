// Gem question 1: a mean nickname.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:1
#send_question_m_id:1
Una gemma! La sua domanda: i tuoi amici chiamano un compagno con un soprannome cattivo. Che cosa fai?
* [A. Ridi, così ti trovano simpatico. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Ridere con loro fa restare il soprannome. La gemma resta spenta.
* [B. Dici che non è divertente. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Giusto! Una sola voce può cambiare un gruppo. La gemma brilla di più.
* [C. Te ne vai. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Andarsene è meglio che partecipare, ma il compagno resta da solo. La gemma resta spenta.
- #speaker:empty
#feedback_m:1
Continua a cercare le altre gemme!
-> END
