// Episode 2, state 0: Tom and the class computer game.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
Stiamo costruendo un gioco su una strega per oggi pomeriggio. Vedrai.
-> END
