// Episode 1, state 2: Erica makes a plan for tomorrow; the player can join it.
VAR with_erica = false
VAR dennis_in_team = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Αύριο θα ρωτήσω τον Ρόμπερτ αν θέλει να ζωγραφίσουμε μαζί. Θέλεις να έρθεις κι εσύ;
* [Ναι!]
  ~ with_erica = true
  #speaker:Erica
  #voice:erica_thanks
  Τέλεια, θα είμαστε τρεις! Εσύ θα αναλάβεις τα χρώματα.
* [Μπορεί να έρθει και ο Ντένις;]
  ~ with_erica = true
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Φυσικά! Ένα τραπέζι για τέσσερις. Ο Ντένις θα ζωγραφίσει την μπάλα, ο Ρόμπερτ τους δεινόσαυρους.
* [Ίσως.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Εντάξει. Η θέση είναι εκεί αν τη θέλεις.
- {dennis_in_team:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Είδες τον Ντένις στο τέρμα σήμερα; Πηδούσε σαν βάτραχος. Πολύ καλός βάτραχος.
- else:
  #speaker:Erica
  #speaker_portrait:erica_sad
  Ο Ντένις γύρισε σπίτι με τα παπούτσια του ποδοσφαίρου ακόμα καθαρά. Είναι λίγο λυπηρό.
}
#speaker:Erica
#speaker_portrait:erica_neutral
Ξέρεις τι έμαθα σήμερα; Το να μένεις απέξω δεν έχει να κάνει με το αν είσαι αργός ή αν σου αρέσουν οι δεινόσαυροι. Έχει να κάνει με το ότι κανείς δεν σου κάνει χώρο.
-> END
