// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
La classifica del gioco di Tom ha un solo nome: "Tutta la classe, insieme."
-> END
