// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Το παιχνίδι του Τομ φορτώνει: δώδεκα τοις εκατό... Το καπέλο της μάγισσας φαίνεται ήδη στην οθόνη.
-> END
