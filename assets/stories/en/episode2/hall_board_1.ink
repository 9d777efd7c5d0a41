// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The lunch list: bread from Dennis's mum, a clapping game from Erica, and "Amira: a surprise!"
-> END
