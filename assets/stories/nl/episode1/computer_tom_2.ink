// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
Ik heb sorry gezegd tegen Robert. Ik dacht niet dat hij weg zou lopen. Ik ga proberen een betere aanvoerder te zijn.
-> END
