// Episode 2, state 1: Dennis shares bread.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
Η μαμά μου έψησε ψωμί για όλους. Φτάνει και για την Αμίρα, αν θέλει.
-> END
