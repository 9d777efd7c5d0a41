// Episode 2, state 0: Amira wears her grandmother's dress and hears jokes about it. The main story of this state, with the scored question 6.
VAR kindness = 0
VAR stood_by_amira = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
#anime:girl_in_traditional_dress
Deze jurk was van mijn oma. Thuis dragen we hem op grote feesten.
#speaker:empty
#speaker_portrait:empty
#anime:jokes_about_origins
Een paar kinderen achterin beginnen te fluisteren. "Waar komt zij eigenlijk vandaan?" "Woont ze in een tent?" Ze lachen.
#anime:stop_anime
#speaker:Amira
#speaker_portrait:amira_sad
Ik ben hier geboren, in deze stad. Net als zij.
* [Amira zeggen dat haar jurk prachtig is.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Dank je. Er staat een vogel op de mouw, kijk. Die brengt geluk.
* [De anderen zeggen dat hun grappen niet leuk zijn.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Ze werden stil. Bedankt dat je naast me stond.
* [Meelachen.]
  #speaker:Amira
  #speaker_portrait:amira_sad
  O. Ik dacht dat jij anders was.
- #speaker:empty
#speaker_portrait:empty
Amira strijkt de mouw van haar jurk glad. Het vogeltje erop is met gouddraad geborduurd.
#speaker:empty
#next_with_images:yes
#send_question_id:6
Hoeveel pijn kan een grap doen over waar iemand vandaan komt?
* [Een beetje $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:1 $xapi_send:yes $img:a_little]
* [Best veel $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:2 $xapi_send:yes $img:quite_a_lot]
* [Heel veel $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
* [Ik weet het niet $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:4 $xapi_send:yes $img:i_do_not_know]
- #speaker:Amira
#speaker_portrait:amira_neutral
#state_up:1
#level_up:2
Het is bijna lunchtijd. Ik heb ook eten van thuis meegenomen.
-> END
