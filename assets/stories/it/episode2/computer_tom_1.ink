// Episode 2, state 1: Tom is still coding.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Quasi finito! Alla strega manca solo un incantesimo.
#speaking:left
Mangio davanti al computer. Non dirlo alla signora Hale.
-> END
