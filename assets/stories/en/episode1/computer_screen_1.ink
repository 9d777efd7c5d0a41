// Episode 1, state 1: the class computer points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The screen saver shows a bouncing football. Someone has typed "TEAM TOM ONLY" in the search box.
#speaker:empty
The game is starting near the Math Class.
-> END
