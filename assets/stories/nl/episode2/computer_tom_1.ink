// Episode 2, state 1: Tom is still coding.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Bijna klaar! De heks heeft alleen nog een toverspreuk nodig.
#speaking:left
Ik eet bij mijn computer. Niet tegen juf Hale zeggen.
-> END
