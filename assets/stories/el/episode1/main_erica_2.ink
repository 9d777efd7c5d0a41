// Episode 1, state 2: Erica makes a plan.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Αύριο θα ζητήσω από τον Ρόμπερτ να ζωγραφίσουμε μαζί. Θέλεις να έρθεις κι εσύ;
* [Ναι!]
  #speaker:Erica
  #voice:erica_thanks
  Τέλεια, θα είμαστε τρεις!
* [Ίσως.]
  #speaker:Erica
  Εντάξει. Η θέση είναι εκεί αν τη θέλεις.
- -> END
