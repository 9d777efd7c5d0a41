// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ο πίνακας με τις καλύτερες βαθμολογίες στο παιχνίδι του Τομ έχει μόνο ένα όνομα: «Όλη η τάξη, μαζί.»
-> END
