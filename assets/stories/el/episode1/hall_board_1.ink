// Episode 1, state 1: the notice board points to the football game; the player may cross out the unkind words.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Μια αφίσα: «Ποδόσφαιρο στο διάλειμμα: μπορούν να παίξουν όλοι!» Κάποιος έχει μουτζουρώσει από κάτω: «εκτός από τους αργούς».
* [Σβήσε το «εκτός από τους αργούς».]
  ~ kindness = kindness + 1
  #speaker:empty
  Παίρνεις ένα μολύβι και το σβήνεις, δύο φορές. Τώρα η αφίσα λέει αυτό που ήθελε να πει.
* [Άφησέ το.]
  #speaker:empty
  Οι λέξεις μένουν πάνω στην αφίσα. Όποιος περνάει μπορεί να τις διαβάσει.
- #speaker:empty
Ο Ντένις είναι στην τάξη των μαθηματικών. Το παιχνίδι αρχίζει σε λίγο.
-> END
