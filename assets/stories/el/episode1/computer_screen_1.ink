// Episode 1, state 1: the class computer points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η προφύλαξη οθόνης δείχνει μια μπάλα που αναπηδά. Κάποιος έγραψε "ΜΟΝΟ Η ΟΜΑΔΑ ΤΟΥ ΤΟΜ" στο πεδίο αναζήτησης.
#speaker:empty
Το παιχνίδι ξεκινάει κοντά στην τάξη μαθηματικών.
-> END
