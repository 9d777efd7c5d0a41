// Episode 1, state 1: the football teams. The main story of this state. Dennis greets a pupil who helped Robert differently.
VAR dennis_in_team = false
VAR helped_robert = false
VAR amira_counts = false
VAR kindness = 0
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Γεια, εσύ βοήθησες τον Ρόμπερτ με τα βιβλία του! Μου το είπε. Θα παίξεις κι εσύ;
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  Α, γεια. Διαλέγουν ομάδες. Σταυρώνω τα δάχτυλά μου.
}
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Λοιπόν, εγώ είμαι αρχηγός. Διαλέγω... τον Σαμ. Και τη Λούσι. Και τον Μάρκο.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
Ένας ένας διαλέγονται οι άλλοι. Στο τέλος μένει μόνο ο Ντένις.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:dennis_sad
Δεν έχουμε άλλη θέση. Έτσι κι αλλιώς είσαι πολύ αργός, Ντένις.
#speaking:left
Χα χα!
#speaker:Dennis
#speaker_portrait:dennis_sad
#listener_portrait:tom_neutral
Δεν είναι δίκαιο! Δεν με αφήνεις ποτέ να παίξω!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:fighting_a_classmate
Ο Ντένις και ο Τομ αρχίζουν να φωνάζουν ο ένας στον άλλον. Όλοι σταματούν να παίζουν.
#anime:stop_anime
#speaker:empty
Τι θα κάνεις;
* [Πρότεινε στον Ντένις τη θέση σου στην ομάδα.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Αλήθεια; Ευχαριστώ! Ας αλλάξουμε στο ημίχρονο, έτσι θα παίξουμε και οι δύο.
* [Ζήτα από τον Τομ να κάνει δίκαιες ομάδες.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Καλά, καλά. Θα μετρήσουμε, ένα-δύο, ένα-δύο. Ευχαριστημένος τώρα;
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Ευχαριστώ που το είπες. Εγώ δεν τολμάω ποτέ.
* {amira_counts} [Φώναξε την Αμίρα να μετρήσει τις ομάδες.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:dennis_happy
  Ένα-δύο, ένα-δύο... Ντένις, εσύ είσαι δύο. Το δύο είναι η μπλε ομάδα. Ορίστε!
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  #voice:dennis_thanks
  Ομάδα! Είμαι σε ομάδα! Θα μπω τέρμα.
* [Φύγε.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Άσ' το. Θα κοιτάζω απλώς. Πάλι.
- {dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  Το παιχνίδι αρχίζει. Ο Ντένις βουτάει και πιάνει την μπάλα. Ο Τομ φωνάζει «Ωραία απόκρουση!» πριν προλάβει να συγκρατηθεί.
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  Το παιχνίδι αρχίζει χωρίς αυτόν. Ο Ντένις κάθεται στο παγκάκι δίπλα στον Ρόμπερτ. Κοιτάζουν μαζί χωρίς να μιλάνε.
}
#speaker:empty
#state_up:2
#level_up:3
Χτυπάει το κουδούνι. Το διάλειμμα τελείωσε.
-> END
