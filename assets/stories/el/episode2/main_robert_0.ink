// Episode 2, state 0: Robert brought his drawings and is scared to show them; the player can stand with him.
VAR robert_showed = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Έφερα τις ζωγραφιές μου με τους δεινόσαυρους! Ο παππούς μου μου έμαθε να τους ζωγραφίζω.
* [Μπορώ να δω μία;]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Αυτός είναι ένας στεγόσαυρος. Οι πλάκες στην πλάτη του είναι το αγαπημένο μου κομμάτι.
* [Θα τις δείξεις σε όλη την τάξη;]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Φοβάμαι λίγο. Αλλά η Έρικα είπε ότι θα σταθεί δίπλα μου.
- #speaker:Robert
#speaker_portrait:robert_half_sad
Την τελευταία φορά κάποιος γέλασε. Κι αν ξανασυμβεί, όπως με το φόρεμα της Αμίρα;
* [Θα σταθώ κι εγώ δίπλα σου.]
  ~ robert_showed = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Τότε θα είστε δύο. Οι δύο είναι πολλοί. Εντάξει, θα το κάνω το απόγευμα!
* [Δεν χρειάζεται, αν δεν θέλεις.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Αυτό είναι αλήθεια. Ίσως προς το παρόν τις δείξω μόνο σε σένα και στην Έρικα.
- #speaker:Robert
#speaker_portrait:robert_neutral
Θα βάλω προς το παρόν τις ζωγραφιές πίσω στον φάκελό μου. Ο στεγόσαυρος μπαίνει από πάνω. Είναι ο πιο γενναίος.
-> END
