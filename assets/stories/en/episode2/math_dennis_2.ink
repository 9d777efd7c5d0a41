// Episode 2, state 2: Dennis plays Tom's game.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_thanks
Tom's game is great. You can only win if everyone in the class helps.
-> END
