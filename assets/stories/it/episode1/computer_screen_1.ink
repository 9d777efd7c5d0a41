// Episode 1, state 1: the class computer points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il salvaschermo mostra un pallone che rimbalza. Qualcuno ha scritto "SOLO SQUADRA DI TOM" nella casella di ricerca.
#speaker:empty
La partita sta per cominciare vicino all'aula di matematica.
-> END
