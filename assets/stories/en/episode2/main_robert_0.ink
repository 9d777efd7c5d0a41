// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
I brought my dinosaur drawings! My grandad taught me how to draw them.
-> END
