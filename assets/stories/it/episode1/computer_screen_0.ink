// Episode 1, state 0: the class computer greets the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il computer della classe mostra un messaggio della maestra Hale: "Buongiorno! Oggi: lettura, matematica e calcio a ricreazione."
* [Leggi l'elenco di lettura.]
  #speaker:empty
  La lettura di oggi: "Il dinosauro che aveva paura del buio". Il nome di Robert è accanto al secondo capitolo.
* [Leggi il biglietto sullo schermo.]
  #speaker:empty
  Qualcuno ha attaccato un biglietto sullo schermo: "Club di disegno il giovedì. Tutti benvenuti!"
- -> END
