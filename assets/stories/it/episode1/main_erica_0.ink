// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Ciao! Sto cercando di finire il mio disegno prima della lezione.
#speaker:Erica
Robert si siede lì. È bravissimo a disegnare dinosauri, ma non li fa mai vedere a nessuno.
* [Perché non li fa vedere?]
  #speaker:Erica
  #speaker_portrait:erica_sad
  L'anno scorso qualcuno ha riso di un suo disegno e l'ha chiamato Dino. Da allora non li mostra più.
* [Posso vedere il tuo disegno?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  È un cavallo! Beh, dovrebbe esserlo. Robert saprebbe come sistemare le zampe.
- -> END
