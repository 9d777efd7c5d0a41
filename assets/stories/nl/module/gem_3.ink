// Gem question 3: picking teams.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:3
#send_question_m_id:3
Een edelsteen! De vraag: je kiest teams, en één klasgenoot wordt altijd als laatste gekozen. Wat doe je?
* [A. Kies die klasgenoot deze keer als eerste. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Goed zo! De edelsteen schittert feller.
* [B. Kies eerst je beste vrienden. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  Dan wacht dezelfde klasgenoot weer. De edelsteen blijft dof.
* [C. Aftellen, zodat de teams eerlijk zijn. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:multi]
  #answer:correct_C
  #speaker:empty
  Goed zo! Eerlijke teams, en niemand is de laatste. De edelsteen schittert feller.
- #speaker:empty
#feedback_m:3
Zijn er nog edelstenen verstopt? Vraag het je team!
-> END
