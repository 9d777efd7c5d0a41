// Episode 2, state 0: Tom and the class computer game.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
Φτιάχνουμε ένα παιχνίδι με μια μάγισσα για σήμερα το απόγευμα. Θα δεις.
* [Μπορούν να παίξουν όλοι;]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Πρέπει να παίξουν όλοι. Αυτό είναι όλο το κόλπο.
* [Είναι τρομακτικό;]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Λίγο. Αλλά μόνο αν παίζεις χωρίς τους άλλους.
- -> END
