// Episode 2, state 2: Erica's clapping game, mixed with Amira's.
VAR amira_invited = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Η Αμίρα ξέρει ήδη το παιχνίδι μου με τα παλαμάκια, αλλά με άλλα λόγια! Ανακατεύουμε τις δύο εκδοχές.
{amira_invited:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Λέει ότι δεν θα μου το έλεγε ποτέ αν δεν της είχες κάνει νόημα να έρθει στο μεσημεριανό.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Το έμαθα κατά τύχη, όταν την άκουσα να το σιγοτραγουδάει μόνη της στον διάδρομο.
}
* [Μπορώ να παίξω κι εγώ;]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Ναι! Με τρεις είναι ακόμα καλύτερα. Το κομμάτι της Αμίρα πάει παλαμάκι, κρότος με τα δάχτυλα, παλαμάκι. Πάμε;
* [Τι σημαίνουν τα λόγια;]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Τα δικά της μιλάνε για ένα πουλί που πετάει πάνω από τη θάλασσα. Τα δικά μου για μια γάτα που κλέβει τυρί. Μαζί δεν βγάζουν κανένα νόημα, κι αυτό είναι το ωραίο.
- #speaker:Erica
#speaker_portrait:erica_happy
Αύριο θα μάθουμε την καινούργια εκδοχή σε όλη την τάξη. Ακόμα και στον Τομ. Κυρίως στον Τομ.
-> END
