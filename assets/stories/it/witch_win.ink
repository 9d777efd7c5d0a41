// The end of a module that the players won.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_win
#game_finished_m:success
#found_gems_m:yes
Tutte le gemme brillano di nuovo! L'incantesimo della strega è rotto.
#anime:stop_anime
#speaker:empty
Nessuno è stato lasciato fuori: ogni gemma è stata trovata perché avete lavorato come una squadra.
#speaker:empty
#end_m:yes
Bravi tutti!
-> END
