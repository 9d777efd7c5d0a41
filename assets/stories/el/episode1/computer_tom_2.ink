// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
Ζήτησα συγγνώμη από τον Ρόμπερτ. Δεν πίστευα ότι θα έφευγε. Θα προσπαθήσω να γίνω καλύτερος αρχηγός.
#speaker:Tom
#speaker_portrait:tom_neutral
Λες να με συγχωρέσει;
* [Ρώτα τον εσύ αύριο.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Ναι. Θα του φέρω ένα από τα αυτοκόλλητά μου με δεινόσαυρους.
* [Ίσως, αν σταματήσεις τα πειράγματα.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Θα σταματήσω. Το υπόσχομαι.
- -> END
