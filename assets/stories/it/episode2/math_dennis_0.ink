// Episode 2, state 0: Dennis brought a flag.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
Ho fatto una bandiera. La mia mamma dice che abbiamo parenti in tre paesi!
#speaker:Dennis
#speaker_portrait:dennis_happy
Così ci ho messo tre colori, uno per ciascuno. E un pallone in mezzo, naturalmente.
-> END
