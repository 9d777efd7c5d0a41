// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Ik heb mijn dinosaurustekeningen meegenomen! Mijn opa heeft me geleerd ze te tekenen.
* [Mag ik er een zien?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Dit is een stegosaurus. De platen op zijn rug vind ik het mooiste.
* [Laat je ze aan de hele klas zien?]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Ik vind het een beetje eng. Maar Erica zei dat ze naast me komt staan.
- -> END
