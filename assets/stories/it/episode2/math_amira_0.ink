// Episode 2, state 0: Amira wears her grandmother's dress and hears jokes about it. The main story of this state, with the scored question 6.
VAR kindness = 0
VAR stood_by_amira = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
#anime:girl_in_traditional_dress
Questo vestito era di mia nonna. A casa lo indossiamo per le grandi feste.
#speaker:empty
#speaker_portrait:empty
#anime:jokes_about_origins
Alcuni compagni in fondo cominciano a bisbigliare. "Ma da dove viene?" "Abita in una tenda?" Ridono.
#anime:stop_anime
#speaker:Amira
#speaker_portrait:amira_sad
Io sono nata qui, in questa città. Proprio come loro.
* [Di' ad Amira che il suo vestito è bellissimo.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Grazie. Sulla manica c'è un uccellino, guarda. Porta fortuna.
* [Di' agli altri che i loro scherzi non fanno ridere.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Si sono zittiti. Grazie per avermi difesa.
* [Ridi anche tu.]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Oh. Pensavo che tu non fossi come loro.
- #speaker:empty
#speaker_portrait:empty
Amira liscia la manica del vestito. L'uccellino è ricamato con il filo d'oro.
#speaker:empty
#next_with_images:yes
#send_question_id:6
Quanto può ferire uno scherzo su da dove viene una persona?
* [Un po' $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:1 $xapi_send:yes $img:a_little]
* [Abbastanza $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:2 $xapi_send:yes $img:quite_a_lot]
* [Molto $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
* [Non lo so $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:4 $xapi_send:yes $img:i_do_not_know]
- #speaker:Amira
#speaker_portrait:amira_neutral
#state_up:1
#level_up:2
È quasi ora di pranzo. Anch'io ho portato del cibo da casa.
-> END
