// The module's countdown ran out before the game was finished.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
Il tempo è scaduto! La strega ha nascosto le ultime gemme.
#speaker:empty
#end_m:yes
Potete ancora parlare con la classe di quello che avete trovato.
-> END
