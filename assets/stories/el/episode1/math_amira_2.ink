// Episode 1, state 2: Amira kept the score.
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Τελικό σκορ: τέσσερα-τέσσερα. Στο τέλος ήταν ένα δίκαιο παιχνίδι!
-> END
