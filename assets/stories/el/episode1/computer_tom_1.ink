// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves. The player can tell Tom the truth.
VAR told_tom = false
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Κοίτα! Πιάσ' το, Ρόμπερτ!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Ο Τομ πετάει τα βιβλία του Ρόμπερτ στην άλλη άκρη της αίθουσας, το ένα μετά το άλλο.
#anime:leave_class
Ο Ρόμπερτ τα μαζεύει χωρίς να πει λέξη και βγαίνει από την αίθουσα.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
Τι έπαθε; Αστείο ήταν μόνο.
* [Δεν ήταν αστείο, Τομ.]
  ~ told_tom = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  Αστείο ήταν... Ήταν τόσο άσχημο;
  * * [Πώς θα ένιωθες αν γελούσαν όλοι μαζί σου;]
    #speaker:Tom
    #speaker_portrait:tom_sad
    ...Όχι καλά. Σαν να θέλω να κρυφτώ κάτω από το τραπέζι.
  * * [Πήγαινε να του ζητήσεις συγγνώμη.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Τώρα; Θα με δουν όλοι... Εντάξει. Ίσως μετά το διάλειμμα.
  - - #speaker:Tom
  #speaker_portrait:tom_sad
  Δεν το είχα σκεφτεί έτσι.
* [Τρέξε πίσω από τον Ρόμπερτ.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  #listener_portrait:empty
  Είμαι καλά. Απλώς έπρεπε να βγω. Ευχαριστώ που ήρθες να με βρεις.
* [Μην πεις τίποτα.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Τι; Όλοι γέλασαν.
- #speaker:empty
#speaker_portrait:empty
Η αίθουσα είναι τώρα ήσυχη. Η καρέκλα του Ρόμπερτ είναι άδεια, κι ένα από τα βιβλία του είναι ακόμα κάτω από το καλοριφέρ.
-> END
