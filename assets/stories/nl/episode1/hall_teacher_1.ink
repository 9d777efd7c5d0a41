// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Het is pauze. Het voetbalspel begint zo bij de rekenles.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Elke keer vallen dezelfde kinderen buiten de groep. Ik ben benieuwd of iemand daar vandaag iets aan verandert.
* [Ik ga kijken.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Goed zo. Soms is één persoon genoeg.
* [Dat gaat mij niet aan.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Misschien. Maar hoe zou het voelen als jij daar als enige bleef staan?
- -> END
