// Gem question 0: a new classmate.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:0
#send_question_m_id:0
Je hebt een edelsteen gevonden! De vraag: een nieuwe leerling staat alleen in de pauze. Wat doe je?
* [A. Vraag haar om mee te spelen. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Goed zo! De edelsteen schittert feller.
* [B. Wachten tot zij het vraagt. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  Vragen is moeilijk als je nieuw bent. De edelsteen blijft dof.
* [C. Laat haar met rust. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Alleen gelaten worden kan eenzaam voelen. De edelsteen blijft dof.
- #speaker:empty
#feedback_m:0
Zoek verder naar de andere edelstenen!
-> END
