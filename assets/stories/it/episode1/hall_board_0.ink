// Episode 1, state 0: the notice board: a lost pencil case, and a drawing club.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Sulla bacheca c'è un biglietto: "Perso: un astuccio con sopra un dinosauro blu. Chiedete a Robert."
#speaker:empty
Sotto, un cartellone: "Club di disegno il giovedì. Tutti benvenuti!" Qualcuno ha disegnato un dinosauro minuscolo nell'angolo.
* [Guarda il dinosauro minuscolo.]
  #speaker:empty
  È disegnato benissimo, con delle macchioline sulla schiena. Accanto c'è una "R" minuscola.
* [Vai avanti.]
  #speaker:empty
  Forse Robert è nell'aula principale.
- -> END
