// The module's countdown ran out before the game was finished.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#voice:witch_laugh
De tijd is om! De heks heeft de laatste edelstenen weggestopt.
#speaker:empty
#end_m:yes
Je kunt nog steeds met je klas praten over wat jullie hebben gevonden.
-> END
