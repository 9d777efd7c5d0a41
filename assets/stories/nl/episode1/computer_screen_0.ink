// Episode 1, state 0: the class computer greets the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
De klascomputer laat een bericht van juf Hale zien: "Goedemorgen! Vandaag: lezen, rekenen en voetbal in de pauze."
* [De leeslijst lezen.]
  #speaker:empty
  Het leesboek van vandaag: "De dinosaurus die bang was in het donker". Roberts naam staat bij hoofdstuk twee.
* [Het briefje op het scherm lezen.]
  #speaker:empty
  Iemand heeft een briefje op het scherm geplakt: "Tekenclub op donderdag. Iedereen welkom!"
- -> END
