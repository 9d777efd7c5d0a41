// The end of a module that the players won.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_win
#game_finished_m:success
#found_gems_m:yes
Alle edelstenen schitteren weer! De spreuk van de heks is verbroken.
#anime:stop_anime
#speaker:empty
Niemand werd buitengesloten: elke edelsteen is gevonden omdat jullie samenwerkten.
#speaker:empty
#end_m:yes
Goed gedaan, allemaal!
-> END
