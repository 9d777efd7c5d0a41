// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
È l'intervallo. La partita di calcio sta per cominciare vicino all'aula di matematica.
-> END
