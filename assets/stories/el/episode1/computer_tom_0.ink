// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Σήμερα είμαι αρχηγός στο ποδόσφαιρο. Όλοι θέλουν να είναι στην ομάδα μου!
#speaking:left
Χα χα!
#speaker:Tom
#speaker_portrait:tom_neutral
Θα διαλέξω μόνο τους γρήγορους, φυσικά.
* [Και ο Ντένις;]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Ο Ντένις; Τρέχει σαν πιγκουίνος!
* [Όλοι πρέπει να παίξουν.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Χμ. Αυτό λέει πάντα και η κυρία Χέιλ.
- -> END
