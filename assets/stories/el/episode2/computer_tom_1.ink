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
- #speaker:Tom
#speaker_portrait:tom_neutral
Η μάγισσα χρειάζεται ένα αδύνατο σημείο, και δεν μπορώ να σκεφτώ κανένα. Η Αμίρα είναι καλή στους αριθμούς. Λες να με βοηθήσει;
* [Ρώτα την. Και ζήτα πρώτα συγγνώμη για το αστείο με την κουρτίνα.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Ναι... δίκιο έχεις. Θα το κάνω στο μεσημεριανό. Πρώτα συγγνώμη, μετά η μάγισσα.
* [Όλοι είναι καλοί σε κάτι.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Αυτό μπορεί να είναι το αδύνατο σημείο! Η μάγισσα δεν το αντέχει όταν ο καθένας είναι καλός σε κάτι διαφορετικό.
- -> END
