// Episode 2, state 0: Culture Day begins.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Καλώς ήρθατε στην Ημέρα Πολιτισμού! Όλοι φέρατε κάτι από το σπίτι: ένα τραγούδι, ένα παιχνίδι, ένα φαγητό ή ρούχα.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Η Αμίρα θα μας δείξει σήμερα κάτι από την οικογένειά της. Έχει λίγο άγχος. Είναι στην τάξη μαθηματικών.
-> END
