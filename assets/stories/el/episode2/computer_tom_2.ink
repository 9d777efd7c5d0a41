// Episode 2, state 2: the witch game. Everyone together defeats the witch who makes people ignore each other.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Όλη η τάξη έχει στριμωχτεί γύρω από τον υπολογιστή. Η Αμίρα και ο Ρόμπερτ είναι μπροστά. Ο Ντένις έχει ανέβει σε μια καρέκλα.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Το παιχνίδι είναι έτοιμο! Πάτα έναρξη.
#speaker:empty
#speaker_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
Στην οθόνη εμφανίζεται μια μάγισσα. Το ξόρκι της κάνει τα παιδιά του παιχνιδιού να γυρίζουν την πλάτη το ένα στο άλλο.
#speaker:Tom
#speaker_portrait:tom_neutral
Για να λυθεί το ξόρκι, κάθε παίκτης πρέπει να βοηθήσει κάποιον. Κανείς δεν κερδίζει μόνος του.
* [Κάλεσε την Αμίρα και τον Ρόμπερτ να παίξουν μαζί σου.]
  ~ kindness = kindness + 1
  #anime:witch_win
  #speaker:empty
  Τα παιδιά στην οθόνη γυρίζουν και πιάνονται χέρι χέρι. Η μάγισσα εξαφανίζεται σε ένα σύννεφο από αστέρια!
* [Προσπάθησε να παίξεις χωρίς κανέναν.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Βλέπεις; Το ξόρκι είναι πολύ δυνατό για έναν παίκτη. Ας ρωτήσουμε τους άλλους.
  #anime:witch_win
  #speaker:empty
  Όλη η τάξη μαζί λύνει το ξόρκι. Η μάγισσα εξαφανίζεται σε ένα σύννεφο από αστέρια!
- #anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Τα καταφέραμε! Ξέρεις κάτι; Θα ζητήσω συγγνώμη από την Αμίρα για το αστείο με την κουρτίνα.
#speaker:Tom
#speaker_portrait:tom_neutral
Η κυρία Χέιλ περιμένει στον διάδρομο.
-> END
