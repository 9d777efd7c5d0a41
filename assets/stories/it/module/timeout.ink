// The module's countdown ran out before the game was finished. The room still ends with the witch story, which
// leaves the room, so this one does not.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
Il tempo è scaduto! La strega ha nascosto le ultime gemme.
#speaker:empty
Potete ancora parlare con la classe di quello che avete trovato.
-> END
