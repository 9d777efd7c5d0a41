// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Sullo schermo c'è una mappa del mondo. Delle puntine indicano da dove vengono le famiglie della classe. Ci sono puntine dappertutto.
-> END
