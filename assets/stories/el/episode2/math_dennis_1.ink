// Episode 2, state 1: Dennis shares bread.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
Η μαμά μου έψησε ψωμί για όλους. Φτάνει και για την Αμίρα, αν θέλει.
#speaker:Dennis
#speaker_portrait:dennis_neutral
Ξέρω πώς είναι όταν σε κοροϊδεύουν. Δεν θα τους αφήσω να το κάνουν σε εκείνη.
-> END
