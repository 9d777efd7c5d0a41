// Episode 1, state 0: Erica draws a horse and tells the player why Robert hides his drawings.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Γεια! Προσπαθώ να τελειώσω τη ζωγραφιά μου πριν από το μάθημα.
#speaker:Erica
Ο Ρόμπερτ κάθεται εκεί. Ζωγραφίζει πολύ ωραία δεινόσαυρους, αλλά δεν τους δείχνει ποτέ σε κανέναν.
* [Γιατί δεν τους δείχνει;]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Πέρσι κάποιος γέλασε με μια ζωγραφιά του και τον φώναξε Δεινοσαυράκι. Από τότε σταμάτησε να τις δείχνει.
  * * [Αυτό είναι κακό παρατσούκλι.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Ναι. Και το παράξενο είναι ότι οι δεινόσαυροί του είναι οι καλύτερες ζωγραφιές της τάξης.
  * * [Ίσως κάποια μέρα τις ξαναδείξει.]
    #speaker:Erica
    #speaker_portrait:erica_happy
    Ίσως, αν κάποιος τον ρωτήσει ευγενικά. Και δεν γελάσει.
* [Μπορώ να δω τη ζωγραφιά σου;]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Είναι ένα άλογο! Δηλαδή, έτσι θα ήθελα. Ο Ρόμπερτ θα ήξερε πώς να φτιάξει τα πόδια.
- #speaker:Erica
#speaker_portrait:erica_neutral
Α, χτύπησε το κουδούνι. Πήγαινε να του πεις γεια, αν θέλεις.
-> END
