// Episode 1, state 0: the notice board gives a hint.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Er hangt een briefje op het prikbord: "Kwijt: een etui met een blauwe dinosaurus erop. Vraag het aan Robert."
#speaker:empty
Misschien is Robert in het klaslokaal.
-> END
