// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Tom's game is loading: twelve percent... The witch's hat is already on the screen.
-> END
