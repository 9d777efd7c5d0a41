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
* [Perché il vestito di Amira è speciale?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Sua nonna ha cucito a mano ogni fiore. Ci ha messo un inverno intero. Immagina di indossare un inverno intero!
- #speaker:Erica
#speaker_portrait:erica_neutral
A pranzo tengo un posto per Amira. Vieni a sederti anche tu con noi?
* [Sì, tieni un posto anche per me.]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Fatto. Tre posti, un tavolo, zero scherzi.
* [Io mi siedo con Tom.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Va bene. Allora magari porta anche Tom. C'è posto per tutti.
- -> END
