// Episode 2, state 2: the board after Culture Day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Someone has pinned Amira's recipe to the board, with a drawing of a dinosaur eating a vine leaf.
-> END
