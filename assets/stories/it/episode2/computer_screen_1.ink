// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il gioco di Tom si sta caricando: dodici per cento... Il cappello della strega è già sullo schermo.
* [Leggi le regole del gioco.]
  #speaker:empty
  Regola uno: nessuno gioca da solo. Regola due: vedi regola uno.
* [Aspetta che si carichi.]
  #speaker:empty
  Tredici per cento. Ci vorrà un po'. Forse c'è tempo per pranzare prima.
- #speaker:empty
Un biglietto sulla tastiera con la calligrafia di Tom: "Chiedere ad Amira il punto debole della strega."
-> END
