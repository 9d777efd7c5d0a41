// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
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
* [Ποιος κερδίζει;]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Κανείς ακόμα. Ακόμα μαλώνουν για τις ομάδες.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Ο Ντένις στέκεται πάλι ολομόναχος. Κοίτα το πρόσωπό του. Προσπαθεί να δείχνει ότι δεν τον νοιάζει.
- -> END
