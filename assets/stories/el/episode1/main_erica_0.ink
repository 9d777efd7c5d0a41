// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Γεια! Προσπαθώ να τελειώσω τη ζωγραφιά μου πριν από το μάθημα.
#speaker:Erica
Ο Ρόμπερτ κάθεται εκεί. Ζωγραφίζει υπέροχους δεινόσαυρους, αλλά δεν τους δείχνει ποτέ σε κανέναν.
-> END
