// Episode 1, state 0: the notice board gives a hint.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A note is pinned to the board: "Lost: one pencil case with a blue dinosaur on it. Ask Robert."
#speaker:empty
Maybe Robert is in the Main Class.
-> END
