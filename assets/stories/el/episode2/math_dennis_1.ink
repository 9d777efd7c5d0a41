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
* [Τι θα πεις αν γελάσουν;]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Θα πω «σταματήστε». Μία λέξη. Την περασμένη εβδομάδα κάποιος την είπε για μένα, και έπιασε.
- -> END
