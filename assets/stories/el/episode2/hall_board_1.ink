// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η λίστα του μεσημεριανού: ψωμί από τη μαμά του Ντένις, ένα παιχνίδι με παλαμάκια από την Έρικα και "Αμίρα: έκπληξη!"
-> END
