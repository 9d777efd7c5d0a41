// Episode 2, state 2: Erica's clapping game.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Amira conosce già il mio gioco di battimani, ma con altre parole! Mescoliamo le due versioni.
-> END
