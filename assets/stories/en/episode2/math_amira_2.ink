// Episode 2, state 2: Amira after lunch.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
#voice:amira_thanks
Today started badly, but it ended well. Thank you for being kind.
-> END
