// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Oggi sono io il capitano a calcio. Tutti vogliono stare nella mia squadra!
#speaking:left
Ah ah!
-> END
