// Episode 2, state 2: the board after Culture Day.
VAR tried_food = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Κάποιος έχει καρφιτσώσει στον πίνακα τη συνταγή της Αμίρα, με μια ζωγραφιά ενός δεινόσαυρου που τρώει ένα αμπελόφυλλο.
{tried_food:
  #speaker:empty
  Κάτω από τη συνταγή: «Ζήτα κι άλλο, είναι το καλύτερο κομμάτι.» Μοιάζει με κάτι που είπες εσύ.
- else:
  #speaker:empty
  Κάτω από τη συνταγή: «Δοκίμασε ένα. Μόνο ένα. Ίσως εκπλαγείς.»
}
-> END
