// Episode 2, state 2: Amira after lunch.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
#voice:amira_thanks
Η μέρα ξεκίνησε άσχημα, αλλά τελείωσε όμορφα. Ευχαριστώ για την καλοσύνη σου.
-> END
