// Episode 1, state 1: Amira watches the game.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Δεν παίζω ποδόσφαιρο, αλλά μου αρέσει να κρατάω το σκορ. Κάποιος πρέπει να κάνει δίκαιες ομάδες.
-> END
