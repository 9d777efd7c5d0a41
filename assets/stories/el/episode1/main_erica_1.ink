// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Το είδες; Ο Τομ διαλέγει μόνο τους φίλους του για ποδόσφαιρο. Ο Ντένις μένει πάντα τελευταίος.
* [Τι θα μπορούσαμε να κάνουμε;]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Θα μπορούσαμε να ζητήσουμε από τον Τομ να κάνει δίκαιες ομάδες. Ή να παίξουμε εμείς με τον Ντένις.
* [Ίσως ο Ντένις δεν θέλει να παίξει.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Θέλει! Φέρνει τα ποδοσφαιρικά του παπούτσια κάθε μέρα.
- -> END
