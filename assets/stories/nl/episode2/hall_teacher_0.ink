// Episode 2, state 0: Culture Day begins.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Welkom op Cultuurdag! Iedereen heeft iets van thuis meegenomen: een liedje, een spel, een gerecht of kleren.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Amira laat vandaag iets van haar familie zien. Ze is een beetje zenuwachtig. Ze is bij de rekenles.
-> END
