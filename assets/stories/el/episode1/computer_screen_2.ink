// Episode 1, state 2: the class computer sends the player to Ms Hale.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  Το σκορ του ποδοσφαίρου είναι στην οθόνη: «Δίκαιες ομάδες: 4, δίκαιες ομάδες: 4. Γκολ της ημέρας: ο Ντένις!»
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  Το σκορ του ποδοσφαίρου είναι στην οθόνη: «Ομάδα του Τομ: 9, οι άλλοι: 0.»
}
#speaker:empty
Ένα καινούργιο μήνυμα από την κυρία Χέιλ: «Πριν πας σπίτι, έλα να με βρεις στον διάδρομο.»
* [Γράψε μια απάντηση.]
  #speaker:empty
  Γράφεις: «Έρχομαι!» Ένας μικρός δεινόσαυρος πετάγεται στην οθόνη και χαιρετάει. Θα τον έφτιαξε ο Ρόμπερτ.
* [Αποσυνδέσου.]
  #speaker:empty
  Η οθόνη γράφει: «Τα λέμε αύριο. Με καλοσύνη.» Το γράφει κάθε μέρα.
- -> END
