// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The screen shows a map of the world. Little pins mark where the families of the class come from. There are pins everywhere.
* [Find the pin for this town.]
  #speaker:empty
  This town has the most pins of all. Amira's name is on one of them, next to yours.
* [Zoom out.]
  #speaker:empty
  From far away the pins look like one big, colourful family.
- -> END
