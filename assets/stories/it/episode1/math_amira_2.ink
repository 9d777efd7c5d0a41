// Episode 1, state 2: Amira kept the score.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Risultato finale: quattro a quattro. Alla fine è stata una partita giusta!
-> END
