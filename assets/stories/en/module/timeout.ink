// The module's countdown ran out before the game was finished.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
Time is up! The witch has hidden the last gems away.
#speaker:empty
#end_m:yes
You can still talk about what you found with your class.
-> END
