// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The screen shows a map of the world. Little pins mark where the families of the class come from. There are pins everywhere.
-> END
