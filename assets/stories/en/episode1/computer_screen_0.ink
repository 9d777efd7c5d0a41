// Episode 1, state 0: the class computer greets the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The class computer shows a message from Ms Hale: "Good morning! Today: reading, maths, and football at break."
* [Read the reading list.]
  #speaker:empty
  Today's reading: "The Dinosaur Who Was Afraid of the Dark". Robert's name is next to chapter two.
* [Read the note on the screen.]
  #speaker:empty
  Somebody has stuck a note on the screen: "Drawing club on Thursday. Everyone welcome!"
- -> END
