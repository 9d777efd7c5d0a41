// Episode 1, state 2: Amira kept the score.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Final score: four to four. A fair game in the end!
-> END
