// Episode 1, state 2: Amira kept the score.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Eindstand: vier-vier. Toch nog een eerlijke wedstrijd!
-> END
