// Gem question 2: different food.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:2
#send_question_m_id:2
Una gemma! La sua domanda: un compagno porta un cibo che non hai mai visto. Che cosa dici?
* [A. "Bleah!" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Farebbe male. La gemma resta spenta.
* [B. "Come si chiama?" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Giusto! La curiosità è un modo di essere gentili. La gemma brilla di più.
* [C. Niente, e guardi da un'altra parte. $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Anche guardare altrove può sembrare scortese. La gemma resta spenta.
- #speaker:empty
#feedback_m:2
Continua a cercare le altre gemme!
-> END
