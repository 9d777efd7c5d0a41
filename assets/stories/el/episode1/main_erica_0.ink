// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Γεια! Προσπαθώ να τελειώσω τη ζωγραφιά μου πριν από το μάθημα.
#speaker:Erica
Ο Ρόμπερτ κάθεται εκεί. Ζωγραφίζει υπέροχους δεινόσαυρους, αλλά δεν τους δείχνει ποτέ σε κανέναν.
* [Γιατί δεν τους δείχνει;]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Πέρσι κάποιος γέλασε με μια ζωγραφιά του και τον φώναξε Δεινοσαυράκια. Από τότε σταμάτησε να τις δείχνει.
* [Μπορώ να δω τη ζωγραφιά σου;]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Είναι ένα άλογο! Δηλαδή, υποτίθεται ότι είναι. Ο Ρόμπερτ θα ήξερε να φτιάξει τα πόδια.
- -> END
