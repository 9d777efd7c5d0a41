// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Oggi all'intervallo c'è calcio! Spero che questa volta mi scelgano.
#speaker:Dennis
#speaker_portrait:dennis_sad
La settimana scorsa non mi ha scelto nessuno. Sono rimasto lì fermo fino alla campanella.
* [Io ti sceglierei.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Davvero? Grazie. Non sono veloce, ma sono un bravo portiere.
* [Forse questa volta ti sceglieranno.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Forse. Però il capitano è ancora Tom.
- -> END
