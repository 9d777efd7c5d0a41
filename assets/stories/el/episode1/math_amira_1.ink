// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η Αμίρα κάθεται στα σκαλιά δίπλα στο γήπεδο, με ένα μολύβι πίσω από το αυτί.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Δεν παίζω ποδόσφαιρο, αλλά μου αρέσει να κρατάω το σκορ.
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Έφερα το τετράδιό μου, όπως είπες. Είμαι έτοιμη να μετρήσω τις ομάδες, ένα-δύο, ένα-δύο.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Κάποιος πρέπει να κάνει τις ομάδες δίκαιες. Ο Τομ διαλέγει απλώς τους φίλους του.
}
* [Θέλεις να παίξεις κι εσύ;]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Όχι ιδιαίτερα. Μου αρέσει να μετράω. Ο καθένας μπορεί να βοηθήσει με τον δικό του τρόπο, έτσι;
  * * [Θα μπορούσες να είσαι διαιτητής.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Διαιτητής με τετράδιο! Θα έγραφα κάθε φορά που κάποιος μένει απέξω. Κι αυτό είναι φάουλ.
  * * [Αυτό ισχύει.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Ο Ρόμπερτ ζωγραφίζει, εγώ μετράω, ο Ντένις πιάνει σουτ. Αν του δώσει κανείς την ευκαιρία.
* [Ποιος κερδίζει;]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Κανείς ακόμα. Ακόμα μαλώνουν για τις ομάδες.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Ο Ντένις στέκεται πάλι ολομόναχος. Κοίτα το πρόσωπό του. Προσπαθεί να δείχνει ότι δεν τον νοιάζει.
- #speaker:Amira
#speaker_portrait:amira_neutral
Θα γράψω το σκορ έτσι κι αλλιώς. Κάθε γκολ μετράει, ακόμα κι εκείνα που δεν τα χειροκροτεί κανείς.
-> END
