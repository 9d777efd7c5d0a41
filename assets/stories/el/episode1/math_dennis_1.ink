// Episode 1, state 1: the football teams. The main story of this state.
VAR dennis_in_team = false
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Λοιπόν, εγώ είμαι αρχηγός. Διαλέγω... τον Σαμ. Και τη Λούσι. Και τον Μάρκο.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
Ένας ένας διαλέγονται όλοι. Στο τέλος μένει μόνο ο Ντένις.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:dennis_sad
Είμαστε γεμάτοι. Έτσι κι αλλιώς είσαι πολύ αργός, Ντένις.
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
Ο Ντένις και ο Τομ αρχίζουν να φωνάζουν ο ένας στον άλλον. Όλοι σταματάνε το παιχνίδι.
#anime:stop_anime
#speaker:empty
Τι θα κάνεις;
* [Δώσε στον Ντένις τη θέση σου στην ομάδα.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Αλήθεια; Ευχαριστώ! Ας αλλάξουμε στο ημίχρονο, να παίξουμε και οι δύο.
* [Ζήτα από τον Τομ να κάνει δίκαιες ομάδες.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Καλά, καλά. Θα μετρήσουμε, ένα-δύο, ένα-δύο. Ευχαριστημένοι;
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Ευχαριστώ που το είπες. Εγώ δεν τολμάω ποτέ.
* [Φύγε.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Άσ' το. Θα κοιτάζω μόνο. Πάλι.
- #speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#state_up:2
#level_up:3
Χτυπάει το κουδούνι. Το διάλειμμα τελείωσε.
-> END
