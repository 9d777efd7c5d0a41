// Episode 2, state 1: lunch in the Main Class; Ms Hale noticed how the morning went.
VAR stood_by_amira = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Σήμερα το μεσημεριανό είναι στην κεντρική τάξη, για να μοιραστούμε τα φαγητά μας.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Έμαθα τι έκανες για την Αμίρα σήμερα το πρωί. Μετά από αυτό σταμάτησαν οι ψίθυροι στο βάθος.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Η Αμίρα ήταν πολύ σιωπηλή μετά την παρουσίασή της το πρωί. Κάποια αστεία μένουν για πολύ καιρό.
}
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Θυμήσου: ένα φαγητό που δεν έχεις δοκιμάσει ποτέ είναι μια περιπέτεια, όχι κάτι για να γελάς.
* [Κι αν δεν μου αρέσει;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Τότε λες ευγενικά «όχι, ευχαριστώ». Όχι «μπλιαχ». Το ένα πληγώνει, το άλλο όχι.
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Και μπορείς πάλι να καθίσεις με αυτόν που το έφτιαξε. Το να μοιράζεσαι ένα τραπέζι μετράει περισσότερο από το να μοιράζεσαι ένα φαγητό.
* [Θα δοκιμάσω τα πάντα!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Έτσι μπράβο. Ξεκίνα με το ψωμί της μαμάς του Ντένις. Λένε ότι είναι διάσημο.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Πήγαινε, λοιπόν. Τα τραπέζια είναι έτοιμα, και δίπλα στην Αμίρα υπάρχει μια άδεια θέση.
-> END
