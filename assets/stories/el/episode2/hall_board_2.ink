// Episode 2, state 2: the board after Culture Day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Κάποιος κάρφωσε στον πίνακα τη συνταγή της Αμίρα, με τη ζωγραφιά ενός δεινόσαυρου που τρώει ένα αμπελόφυλλο.
-> END
