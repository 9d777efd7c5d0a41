// Gem question 0: a new classmate.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:0
#send_question_m_id:0
Hai trovato una gemma! La sua domanda: una nuova alunna è da sola all'intervallo. Che cosa fai?
* [A. Le chiedi di giocare con voi. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Giusto! La gemma brilla di più.
* [B. Aspetti che lo chieda lei. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  È difficile chiedere quando sei nuovo. La gemma resta spenta.
* [C. La lasci stare. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Essere lasciati da soli può far sentire soli. La gemma resta spenta.
- #speaker:empty
#feedback_m:0
Continua a cercare le altre gemme!
-> END
