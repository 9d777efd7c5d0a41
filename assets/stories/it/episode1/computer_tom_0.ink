// Episode 1, state 0: Tom is captain today and only wants the fast ones.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Oggi sono io il capitano a calcio. Tutti vogliono stare nella mia squadra!
#speaking:left
Ah ah!
#speaker:Tom
#speaker_portrait:tom_neutral
Scelgo solo quelli veloci, ovvio. Voglio vincere.
* [E Dennis?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Dennis? Corre come un pinguino!
  * * [Però è un bravo portiere.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Davvero? Non l'ho mai visto in porta. Nessuno ce lo mette mai.
  * * [Non è una cosa carina da dire.]
    #speaker:Tom
    #speaker_portrait:tom_sad
    Va bene, va bene. Era solo uno scherzo. Non è che deve sentirlo.
* [Tutti dovrebbero avere il loro turno.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Mmm. È quello che dice sempre la maestra Hale. Ma poi perdiamo.
* [Non dire niente.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Visto? Sei d'accordo con me.
- #speaker:Tom
#speaker_portrait:tom_sad
L'ultima volta che abbiamo perso, mio fratello mi ha preso in giro tutta la sera. Non voglio che succeda di nuovo.
* [Quindi sai com'è quando ridono di te.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  ...Sì. Lo so. Mmm. Ci penso, alle squadre.
* [Vincere non è tutto.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Lo dice uno che non deve mai giocare contro mio fratello!
- #speaker:Tom
#speaker_portrait:tom_neutral
Comunque, ci vediamo a ricreazione.
-> END
