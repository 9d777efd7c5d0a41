// The end of a module that the players lost.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
#game_finished_m:failure
De heks lacht. Er zijn nog edelstenen verstopt, en haar spreuk houdt de klasgenoten uit elkaar.
#anime:stop_anime
#speaker:empty
Luister de volgende keer naar elke speler en deel wat je vindt. Samen kunnen jullie de spreuk breken.
#speaker:empty
#end_m:yes
Probeer het snel nog eens!
-> END
