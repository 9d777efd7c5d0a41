// Episode 2, state 2: Dennis plays Tom's game.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_thanks
Het spel van Tom is super. Je kunt alleen winnen als iedereen in de klas helpt.
-> END
