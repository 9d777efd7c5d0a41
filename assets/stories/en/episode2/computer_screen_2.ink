// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The high-score list of Tom's game has only one name on it: "The whole class, together."
-> END
