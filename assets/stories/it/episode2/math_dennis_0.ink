// Episode 2, state 0: Dennis brought a flag with three colours.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
Ho fatto una bandiera. La mia mamma dice che abbiamo parenti in tre paesi!
#speaker:Dennis
#speaker_portrait:dennis_happy
Così ci ho messo tre colori, uno per ciascuno. E un pallone in mezzo, ovviamente.
* [Qual è il tuo colore preferito?]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Il verde, per il paese del mio nonno. Ha delle capre. Capre vere! Una mangia i calzini.
* [Qualcuno ha riso della tua bandiera?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  No. Però hanno riso del vestito di Amira. Non mi è piaciuto. So com'è.
* [Posso tenerla in mano?]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Occhio, la colla è ancora bagnata. Tienila in alto! Adesso sei il portabandiera della mia famiglia.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Amira ha portato un vestito, io una bandiera, Robert i dinosauri. La famiglia di ognuno è un po' diversa. È questo il bello.
- -> END
