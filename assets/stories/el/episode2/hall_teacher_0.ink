// Episode 2, state 0: Culture Day begins; Ms Hale tells the player that Amira is nervous.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Καλώς ήρθες στην Ημέρα Πολιτισμού! Όλοι έφεραν κάτι από το σπίτι: ένα τραγούδι, ένα παιχνίδι, ένα φαγητό ή ρούχα.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Η Αμίρα θα δείξει σήμερα κάτι από την οικογένειά της. Είναι λίγο αγχωμένη. Είναι στην τάξη των μαθηματικών.
* [Γιατί είναι αγχωμένη;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Πέρσι κάποια παιδιά τη ρωτούσαν ξανά και ξανά από πού είναι «στ' αλήθεια». Γεννήθηκε εδώ, όπως κι εσύ.
* [Εσείς τι φέρατε, κυρία;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Το παλιό ψαράδικο καπέλο του παππού μου! Μυρίζει ακόμα λίγο θάλασσα. Κάθε οικογένεια έχει τις δικές της ιστορίες.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Θα προσέχεις λίγο πώς θα πάει το πρωινό της Αμίρα;
* [Ναι, θα πάω να τη δω.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ευχαριστώ. Μερικές φορές το να στέκεσαι απλώς κοντά σε κάποιον του λέει ότι δεν είναι μόνος.
* [Τι να κάνω αν κάποιος κάνει αστεία;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Δεν χρειάζεται να βγάλεις λόγο. Ένα «Αυτό δεν είναι αστείο» φτάνει. Ή πήγαινε να σταθείς δίπλα της.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Σήμερα ακούμε ο ένας τις ιστορίες του άλλου. Ακόμα κι εκείνες που στην αρχή ακούγονται καινούργιες ή παράξενες.
-> END
