// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Κοίτα! Πιάσε, Ρόμπερτ!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Ο Τομ πετάει τα βιβλία του Ρόμπερτ στην άλλη άκρη της τάξης, το ένα μετά το άλλο.
#anime:leave_class
Ο Ρόμπερτ τα μαζεύει χωρίς να πει λέξη και βγαίνει από την τάξη.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
Τι έπαθε αυτός; Πλάκα έκανα.
* [Δεν ήταν αστείο, Τομ.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Πλάκα έκανα... Ήταν τόσο άσχημο;
* [Μην πεις τίποτα.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Τι; Όλοι γέλασαν.
- -> END
