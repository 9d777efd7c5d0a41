// Episode 2, state 2: Amira after lunch.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
#voice:amira_thanks
La giornata è cominciata male, ma è finita bene. Grazie per la tua gentilezza.
-> END
