// Episode 1, state 1: Robert sits alone at break; he may show the player a drawing.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Ο Ρόμπερτ κάθεται μόνος σε ένα παγκάκι ενώ οι άλλοι παίζουν.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Α, πάλι εσύ. Ευχαριστώ για το πρωί. Χάρη σε σένα βρήκα την κασετίνα μου.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Γεια. Απλώς κάθομαι εδώ. Έχει πιο πολλή ησυχία.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Έχω μαζί μου το μπλοκ ζωγραφικής μου. Δεν το δείχνω όμως σχεδόν ποτέ σε κανέναν.
* [Μπορώ να δω μία; Δεν θα γελάσω.]
  ~ saw_robert_dino = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  Εντάξει... Αυτός είναι ένας τρικεράτωψ. Έχει τρία κέρατα, βλέπεις; Τρώει μια φτέρη.
  * * [Είναι καταπληκτικός. Πρέπει να τον δείξεις στην Έρικα.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Στην Έρικα; Είναι καλή. Ίσως το κάνω. Αν έρθεις μαζί μου.
  * * [Μπορείς να μου μάθεις να ζωγραφίζω έναν;]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Φυσικά! Ξεκινάς με ένα μεγάλο σχήμα σαν πατάτα. Στην αρχή όλα είναι πατάτες.
* [Έλα να δούμε μαζί το ποδόσφαιρο.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Το να κοιτάζω είναι εντάξει. Αρκεί να μη με βάλει κανείς να παίξω. Είμαι χάλια στις κλοτσιές.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Θα είναι εκεί και ο Ντένις. Κι αυτός καταλήγει πάντα στην άκρη. Ίσως να τον φωνάζουμε, αν παίξει.
* [Άφησέ τον ήσυχο.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Εντάξει. Γεια, τότε.
- #speaker:empty
#speaker_portrait:empty
Στο γήπεδο ο Τομ αρχίζει να διαλέγει ομάδες. Ο Ντένις στέκεται στην άκρη άκρη της σειράς.
-> END
