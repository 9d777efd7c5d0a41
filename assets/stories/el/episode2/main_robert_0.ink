// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Έφερα τις ζωγραφιές μου με δεινόσαυρους! Ο παππούς μου με έμαθε να τους ζωγραφίζω.
* [Μπορώ να δω μία;]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Αυτός είναι ένας στεγόσαυρος. Οι πλάκες στην πλάτη του είναι το αγαπημένο μου κομμάτι.
* [Θα τις δείξεις σε όλη την τάξη;]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Φοβάμαι λίγο. Αλλά η Έρικα είπε ότι θα στέκεται δίπλα μου.
- -> END
