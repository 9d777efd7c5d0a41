// Episode 1, state 2: the notice board at the end of the day.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un biglietto nuovo: "Trovato: l'astuccio con il dinosauro blu. Grazie!"
{helped_robert:
  #speaker:empty
  Accanto Robert ha disegnato un dinosauretto con il pollice alzato. Ti somiglia parecchio.
- else:
  #speaker:empty
  Il biglietto è firmato con una piccola "R". Robert deve averlo trovato da solo.
}
#speaker:empty
La maestra Hale è nell'atrio.
-> END
