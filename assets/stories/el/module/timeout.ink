// The module's countdown ran out before the game was finished.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
Ο χρόνος τελείωσε! Η μάγισσα έκρυψε τα τελευταία πετράδια.
#speaker:empty
#end_m:yes
Μπορείτε ακόμα να μιλήσετε με την τάξη σας για όσα βρήκατε.
-> END
