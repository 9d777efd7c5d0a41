// Episode 1, state 1: the notice board points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A poster: "Break football: everyone can play!" Someone has scribbled "except slow people" under it.
#speaker:empty
That doesn't seem fair. Dennis is in the Math Class.
-> END
