// Episode 1, state 0: the notice board gives a hint.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Sulla bacheca c'è un biglietto: "Perso: un astuccio con sopra un dinosauro blu. Chiedete a Robert."
#speaker:empty
Forse Robert è nell'aula principale.
-> END
