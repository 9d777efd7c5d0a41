// Episode 2, state 1: Dennis shares bread.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
La mia mamma ha fatto il pane per tutti. Ce n'è anche per Amira, se ne vuole.
#speaker:Dennis
#speaker_portrait:dennis_neutral
So che cosa si prova quando la gente ride di te. Non lascerò che lo facciano con lei.
-> END
