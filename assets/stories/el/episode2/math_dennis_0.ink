// Episode 2, state 0: Dennis brought a flag with three colours.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
Έφτιαξα μια σημαία. Η μαμά μου λέει ότι έχουμε συγγενείς σε τρεις χώρες!
#speaker:Dennis
#speaker_portrait:dennis_happy
Έβαλα λοιπόν τρία χρώματα, ένα για την καθεμιά. Και μια μπάλα στη μέση, φυσικά.
* [Ποιο χρώμα είναι το αγαπημένο σου;]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Το πράσινο, για το χωριό του παππού μου. Έχει κατσίκες. Αληθινές κατσίκες! Μία τρώει κάλτσες.
* [Γέλασε κανείς με τη σημαία σου;]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Όχι. Γέλασαν όμως με το φόρεμα της Αμίρα. Δεν μου άρεσε αυτό. Ξέρω πώς είναι.
* [Μπορώ να την κρατήσω;]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Προσεκτικά, η κόλλα είναι ακόμα υγρή. Σήκωσέ τη ψηλά! Τώρα κρατάς εσύ τη σημαία της οικογένειάς μου.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Η Αμίρα έφερε ένα φόρεμα, εγώ μια σημαία, ο Ρόμπερτ δεινόσαυρους. Η οικογένεια του καθενός είναι λίγο διαφορετική. Αυτό είναι το καλύτερο.
- -> END
