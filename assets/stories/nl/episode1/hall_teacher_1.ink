// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Het is pauze. Het voetbalspel begint zo bij de rekenles.
-> END
