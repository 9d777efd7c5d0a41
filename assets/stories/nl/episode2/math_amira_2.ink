// Episode 2, state 2: Amira after lunch.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
#voice:amira_thanks
De dag begon slecht, maar eindigde goed. Bedankt dat je aardig was.
-> END
