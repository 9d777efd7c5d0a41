// The room server reported the end of the game before the time ran out.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il gioco è finito! Ogni squadra ha fatto la sua parte.
#speaker:empty
Tocca il pulsante per vedere che fine ha fatto la strega.
-> END
