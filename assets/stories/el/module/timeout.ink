// The module's countdown ran out before the game was finished. The room still ends with the witch story, which
// leaves the room, so this one does not.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
Ο χρόνος τελείωσε! Η μάγισσα έκρυψε τα τελευταία πετράδια.
#speaker:empty
Μπορείτε ακόμα να μιλήσετε με την τάξη σας για όσα βρήκατε.
-> END
