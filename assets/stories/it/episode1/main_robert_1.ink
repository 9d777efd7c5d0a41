// Episode 1, state 1: Robert sits alone at break.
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
#speaker:Robert
#speaker_portrait:robert_neutral
Ti piacciono i dinosauri? Ne ho disegnato uno stamattina.
-> END
