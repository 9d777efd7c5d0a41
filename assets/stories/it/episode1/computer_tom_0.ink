// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Oggi sono io il capitano a calcio. Tutti vogliono stare nella mia squadra!
#speaking:left
Ah ah!
#speaker:Tom
#speaker_portrait:tom_neutral
Sceglierò solo quelli veloci, ovviamente.
* [E Dennis?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Dennis? Corre come un pinguino!
* [Tutti dovrebbero poter giocare.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Mmm. È quello che dice sempre la signora Hale.
- -> END
