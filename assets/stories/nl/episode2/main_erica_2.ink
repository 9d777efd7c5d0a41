// Episode 2, state 2: Erica's clapping game.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Amira kent mijn klapspel al, maar met andere woorden! We mixen de twee versies.
-> END
