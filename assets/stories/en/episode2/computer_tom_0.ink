// Episode 2, state 0: Tom and the class computer game.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
We're building a game about a witch for this afternoon. You'll see.
-> END
