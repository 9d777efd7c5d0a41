// The end of a module that the players won.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_win
#game_finished_m:success
#found_gems_m:yes
All the gems are shining again! The witch's spell is broken.
#anime:stop_anime
#speaker:empty
Nobody was left out: every gem was found because you worked as a team.
#speaker:empty
#end_m:yes
Well done, everyone!
-> END
