// Episode 2, state 1: Dennis shares bread; the player can help him take some to Amira.
VAR dennis_bread = false
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
Η μαμά μου έψησε ψωμί για όλους. Φτάνει και για την Αμίρα, αν θέλει.
#speaker:Dennis
#speaker_portrait:dennis_neutral
Ξέρω πώς είναι όταν γελάνε μαζί σου. Δεν θα τους αφήσω να της το κάνουν.
* [Ας πάμε μαζί λίγο ψωμί στο τραπέζι της.]
  ~ dennis_bread = true
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Καλό σχέδιο! Εσύ κουβαλάς το ψωμί, εγώ το βούτυρο. Κανείς δεν γελάει με κάποιον που μοιράζεται ψωμί.
  * * [Ίσως μοιραστεί κι εκείνη το δικό της.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Το ελπίζω. Η Έρικα λέει ότι ο μπαμπάς της Αμίρα φτιάχνει το καλύτερο φαγητό της πόλης. Με λεμόνι.
  * * [Πάμε τώρα, πριν αρχίσει το φαγητό.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Ναι! Έτσι θα δει πρώτα δύο φιλικά πρόσωπα, πριν από οτιδήποτε άλλο.
* [Τι θα πεις αν γελάσουν;]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Θα πω «σταματήστε». Μία λέξη. Την περασμένη εβδομάδα κάποιος την είπε για μένα, και έπιασε.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Το μυρίζεις; Είναι το ψωμί της μαμάς μου. Ακόμα κι ο Τομ θα βγει από την αίθουσα υπολογιστών γι' αυτό.
-> END
