// Episode 2, state 2: Erica's clapping game.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Amira already knows my clapping game, but with different words! We're mixing both versions.
-> END
