// Episode 1, state 0: Erica draws a horse and tells the player why Robert hides his drawings.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Ciao! Sto cercando di finire il mio disegno prima della lezione.
#speaker:Erica
Robert è seduto laggiù. È bravissimo a disegnare dinosauri, ma non li fa mai vedere a nessuno.
* [Perché non li fa vedere?]
  #speaker:Erica
  #speaker_portrait:erica_sad
  L'anno scorso qualcuno ha riso di un suo disegno e l'ha chiamato Dinosauretto. Da allora non li fa più vedere.
  * * [È un soprannome cattivo.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Sì. E la cosa buffa è che i suoi dinosauri sono i disegni più belli della classe.
  * * [Forse un giorno li farà vedere di nuovo.]
    #speaker:Erica
    #speaker_portrait:erica_happy
    Forse, se qualcuno glielo chiede gentilmente. E non ride.
* [Posso vedere il tuo disegno?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  È un cavallo! Be', dovrebbe esserlo. Robert saprebbe come sistemare le zampe.
- #speaker:Erica
#speaker_portrait:erica_neutral
Oh, la campanella. Vai a salutarlo, se ti va.
-> END
