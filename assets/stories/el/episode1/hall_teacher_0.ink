// Episode 1, state 0: Ms Hale starts the week and asks the player to look out for Robert.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Καλημέρα! Μια καινούργια εβδομάδα στο σχολείο Larkmoor.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ο Ρόμπερτ πέρασε δύσκολα την Παρασκευή. Θα τον προσέχεις λίγο σήμερα;
* [Φυσικά.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ευχαριστώ. Είναι στην κεντρική τάξη, δίπλα στο παράθυρο.
* [Τι έγινε;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Κάποια παιδιά γέλασαν μαζί του όταν διάβαζε δυνατά. Κοκκίνισε πολύ και δεν είπε λέξη όλο το απόγευμα.
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Ίσως σου πει κι άλλα ο ίδιος. Είναι στην κεντρική τάξη.
* [Γιατί εγώ;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Γιατί ένας συμμαθητής μπορεί να κάνει πράγματα που μια δασκάλα δεν μπορεί. Ένα χαμόγελο από σένα μετράει περισσότερο από δέκα δικά μου.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Και σήμερα στο διάλειμμα έχει ποδόσφαιρο. Κάποια παιδιά καταλήγουν πάντα να κοιτάζουν από την άκρη.
* [Ποιος κοιτάζει πάντα;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Συνήθως ο Ντένις. Έχει τα καλύτερα παπούτσια ποδοσφαίρου της τάξης και σχεδόν ποτέ δεν τα χρησιμοποιεί.
* [Μου αρέσει το ποδόσφαιρο!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Τότε ξέρεις πόσο ωραία είναι να σε διαλέγουν. Θυμήσου αυτό το συναίσθημα στο διάλειμμα.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Α, και η Έρικα φτιάχνει έναν όμιλο ζωγραφικής. Ψάχνει μέλη, οπότε ρώτα την.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Τα λέμε στην τάξη!
-> END
