// Episode 1, state 1: Robert sits alone at break.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Ο Ρόμπερτ κάθεται μόνος σε ένα παγκάκι ενώ οι άλλοι παίζουν.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Α, πάλι εσύ. Ευχαριστώ για το πρωί.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Γεια. Απλώς κάθομαι εδώ. Έχει πιο πολλή ησυχία.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Σου αρέσουν οι δεινόσαυροι; Ζωγράφισα έναν σήμερα το πρωί.
-> END
