// Episode 2, state 1: Tom is still coding and wants to eat at his computer.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Σχεδόν τελείωσα! Η μάγισσα χρειάζεται μόνο ένα ξόρκι.
#speaking:left
Τρώω στον υπολογιστή μου. Μην το πεις στην κυρία Χέιλ.
* [Έλα να φας με όλους.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Με όλους; Εντάξει... αν η Αμίρα έχει εκείνα τα λεμονάτα. Η Έρικα λέει ότι είναι τέλεια.
* [Τι ξόρκι θα κάνει;]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Ένα ξόρκι που κάνει όλους να αγνοούν ο ένας τον άλλον. Το χειρότερο ξόρκι που υπάρχει, αν με ρωτάς.
- -> END
