// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
È l'intervallo. La partita di calcio sta per cominciare vicino all'aula di matematica.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ogni volta restano fuori gli stessi bambini. Chissà se oggi qualcuno cambierà le cose.
* [Vado a vedere.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Bene. A volte basta una persona.
* [Non sono affari miei.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Forse. Ma come ti sentiresti se toccasse a te restare fuori?
- -> END
