// Episode 1, state 1: Robert sits alone at break. Scored questions 2 and 4.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Robert è seduto da solo su una panchina mentre gli altri giocano.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Oh, sei di nuovo tu. Grazie per stamattina.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Ciao. Sto solo seduto qui. C'è più silenzio.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
A pranzo, dove ti piacerebbe sederti?
* [Vicino a Robert $img:near_robert]
* [Vicino a Erica e Dennis $img:near_erica_and_dennis]
* [Solo con Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Se qualcuno prendesse in giro Robert, quanto lo difenderesti?
* [Non lo so $img:i_do_not_know]
* [Un po' $img:a_little]
* [Molto $img:a_lot]
* [Nessuna di queste $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
Ti piacciono i dinosauri? Ne ho disegnato uno stamattina.
-> END
