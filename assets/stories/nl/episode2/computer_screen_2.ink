// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Op de topscorelijst van het spel van Tom staat maar één naam: "De hele klas, samen."
-> END
