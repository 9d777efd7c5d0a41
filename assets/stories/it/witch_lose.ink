// The end of a module that the players lost.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
#game_finished_m:failure
La strega ride. Alcune gemme sono ancora nascoste, e il suo incantesimo tiene lontani i compagni.
#anime:stop_anime
#speaker:empty
La prossima volta ascoltate ogni giocatore e condividete quello che trovate. Insieme potete rompere l'incantesimo.
#speaker:empty
#end_m:yes
Riprovate presto!
-> END
