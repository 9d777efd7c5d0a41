// Gem question 1: a mean nickname.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:1
#send_question_m_id:1
Een edelsteen! De vraag: je vrienden geven een klasgenoot een gemene bijnaam. Wat doe je?
* [A. Meelachen, zodat ze je aardig vinden. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Meelachen zorgt dat de bijnaam blijft hangen. De edelsteen blijft dof.
* [B. Zeggen dat het niet grappig is. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Goed zo! Eén stem kan een groep veranderen. De edelsteen schittert feller.
* [C. Weglopen. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Weglopen is beter dan meedoen, maar de klasgenoot staat er nog steeds alleen voor. De edelsteen blijft dof.
- #speaker:empty
#feedback_m:1
Zoek verder naar de andere edelstenen!
-> END
