// Episode 2, state 2: the board after Culture Day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Iemand heeft het recept van Amira op het prikbord gehangen, met een tekening van een dinosaurus die een druivenblad eet.
-> END
