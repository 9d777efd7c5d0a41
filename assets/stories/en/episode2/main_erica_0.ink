// Episode 2, state 0: Erica is excited.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
I'm going to teach everyone a clapping game from my aunt. Have you seen Amira's dress? It's beautiful.
-> END
