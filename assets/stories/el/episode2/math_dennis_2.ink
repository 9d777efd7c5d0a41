// Episode 2, state 2: Dennis plays Tom's game.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_thanks
Το παιχνίδι του Τομ είναι τέλειο. Κερδίζεις μόνο αν βοηθήσουν όλοι στην τάξη.
-> END
