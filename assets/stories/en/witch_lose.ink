// The end of a module that the players lost.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
#game_finished_m:failure
The witch laughs. Some gems are still hidden, and her spell keeps the classmates apart.
#anime:stop_anime
#speaker:empty
Next time, listen to every player and share what you find. Together you can break the spell.
#speaker:empty
#end_m:yes
Try again soon!
-> END
