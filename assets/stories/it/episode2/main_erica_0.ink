// Episode 2, state 0: Erica is excited about her clapping game and Amira's dress.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
Insegnerò a tutti un gioco di battimani di mia zia. Hai visto il vestito di Amira? È bellissimo.
* [Insegnami il gioco di battimani!]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #speaking:left
  Batti, batti, incrocia, ginocchia, batti! No, l'altra sinistra! Ah ah, ci riuscirai.
* [Alcuni bambini hanno riso del vestito di Amira.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Lo so. Li ho sentiti. È così ingiusto, aspettava questo giorno da settimane.
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Facciamo in modo che almeno il pranzo vada bene.
- -> END
