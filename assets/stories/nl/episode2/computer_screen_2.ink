// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Op de lijst met topscores van Tom's spel staat maar één naam: "De hele klas, samen."
-> END
