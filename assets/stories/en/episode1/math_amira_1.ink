// Episode 1, state 1: Amira watches the game.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
I don't play football, but I like keeping score. Somebody should make the teams fair.
-> END
