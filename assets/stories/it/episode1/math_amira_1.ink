// Episode 1, state 1: Amira watches the game.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Io non gioco a calcio, ma mi piace tenere il punteggio. Qualcuno dovrebbe fare squadre giuste.
-> END
