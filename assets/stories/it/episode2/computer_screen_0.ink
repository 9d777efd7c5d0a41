// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Lo schermo mostra una cartina del mondo. Delle puntine segnano da dove vengono le famiglie della classe. Ci sono puntine dappertutto.
* [Cerca la puntina di questa città.]
  #speaker:empty
  Questa città ha più puntine di tutte. Su una c'è il nome di Amira, accanto al tuo.
* [Rimpicciolisci.]
  #speaker:empty
  Da lontano le puntine sembrano una grande famiglia colorata.
- -> END
