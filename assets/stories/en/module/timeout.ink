// The module's countdown ran out before the game was finished. The room still ends with the witch story, which
// leaves the room, so this one does not.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
Time is up! The witch has hidden the last gems away.
#speaker:empty
You can still talk about what you found with your class.
-> END
