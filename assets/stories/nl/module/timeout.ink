// The module's countdown ran out before the game was finished. The room still ends with the witch story, which
// leaves the room, so this one does not.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
De tijd is om! De heks heeft de laatste edelstenen weggestopt.
#speaker:empty
Je kunt nog steeds met je klas praten over wat jullie hebben gevonden.
-> END
