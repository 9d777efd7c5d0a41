// Episode 1, state 2: Amira kept the score; the game was fair or it was not.
VAR dennis_in_team = false
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Έγραψα κάθε γκολ.
{dennis_in_team:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Τελικό σκορ: τέσσερα-τέσσερα. Στο τέλος ήταν ένα δίκαιο παιχνίδι! Και ο Ντένις έπιασε ένα πέναλτι.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Τελικό σκορ: εννιά-μηδέν. Αυτό δεν είναι παιχνίδι, είναι λίστα.
}
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Ο Τομ λέει ότι από τώρα μπορώ να μετράω τις ομάδες σε κάθε διάλειμμα. Το τετράδιό μου έχει καινούργια δουλειά!
}
#speaker:Amira
#speaker_portrait:amira_neutral
Τι να γράψω στο κάτω μέρος της σελίδας;
* [«Έπαιξαν όλοι.»]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Θα το γράψω με μεγάλα γράμματα. Και την επόμενη φορά θέλω να ισχύει για όλη την τάξη.
* [«Την επόμενη φορά: δίκαιες ομάδες.»]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Καλή ιδέα. Μια υπενθύμιση για τον Τομ. Θα το υπογραμμίσω δύο φορές.
- #speaker:Amira
#speaker_portrait:amira_happy
Τα λέμε αύριο. Σε υπολογίζω.
-> END
