// Gem question 2: different food.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:2
#send_question_m_id:2
Een edelsteen! De vraag: een klasgenoot neemt eten mee dat je nog nooit hebt gezien. Wat zeg je?
* [A. "Bah!" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Dat zou pijn doen. De edelsteen blijft dof.
* [B. "Hoe heet het?" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Goed zo! Nieuwsgierig zijn is ook een manier van vriendelijk zijn. De edelsteen schittert feller.
* [C. Niets, en wegkijken. $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Wegkijken kan ook onvriendelijk voelen. De edelsteen blijft dof.
- #speaker:empty
#feedback_m:2
Zoek verder naar de andere edelstenen!
-> END
