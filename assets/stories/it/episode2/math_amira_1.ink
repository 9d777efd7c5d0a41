// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Spero che nessuno prenda in giro il mio cibo. L'anno scorso qualcuno l'ha fatto.
-> END
