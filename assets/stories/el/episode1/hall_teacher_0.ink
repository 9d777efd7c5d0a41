// Episode 1, state 0: Ms Hale starts the week.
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
  Ευχαριστώ. Είναι στην κύρια τάξη, δίπλα στο παράθυρο.
* [Τι έγινε;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Κάποιοι γέλασαν μαζί του όταν διάβαζε δυνατά. Ίσως σου το πει ο ίδιος. Είναι στην κύρια τάξη.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Τα λέμε στην τάξη!
-> END
