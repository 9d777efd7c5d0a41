// Episode 1, state 2: Robert after the book throwing; how his day went depends on the player.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR told_tom = false
{helped_robert:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Η σημερινή μέρα ήταν άσχημη, αλλά ήσουν εκεί. Αυτό βοήθησε.
- else:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Σήμερα θέλω απλώς να πάω σπίτι.
}
{told_tom:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Ο Τομ μου ζήτησε συγγνώμη. Ο Τομ δεν ζητάει ποτέ συγγνώμη. Του είπες εσύ κάτι;
}
{saw_robert_dino:
  #speaker:Robert
  #speaker_portrait:robert_happy
  Σου ζωγράφισα έναν στεγόσαυρο. Είναι λίγο στραβός, αλλά είναι δικός σου.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Η Έρικα μου ζήτησε να έρθω στον όμιλο ζωγραφικής. Δεν ξέρω αν πρέπει.
* [Πήγαινε! Θα έρθω κι εγώ.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Αλήθεια; Τότε δεν είναι τρομακτικό. Την Πέμπτη, λοιπόν.
* [Τι φοβάσαι;]
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Ότι θα με ξαναπούν Δεινοσαυράκι. Αλλά η Έρικα λέει ότι εκεί κανείς δεν κοροϊδεύει κανέναν.
  * * [Αν το κάνει κανείς, θα σταθώ δίπλα σου.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    #voice:robert_thanks
    Εντάξει. Τότε θα πάω. Θα φέρω τον καλύτερό μου τρικεράτωπα.
  * * [Η Έρικα έχει δίκιο.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Το ελπίζω. Θα το σκεφτώ απόψε.
- #speaker:Robert
#speaker_portrait:robert_neutral
Πάω σπίτι τώρα. Η μαμά μου φτιάχνει τηγανίτες. Οι τηγανίτες φτιάχνουν τις περισσότερες μέρες.
-> END
