// Episode 1, state 2: Erica makes a plan for tomorrow; the player can join it.
VAR with_erica = false
VAR dennis_in_team = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Tomorrow I'll ask Robert to draw with me. Do you want to join us?
* [Yes!]
  ~ with_erica = true
  #speaker:Erica
  #voice:erica_thanks
  Great, three of us then! You can be in charge of the colours.
* [Can Dennis come too?]
  ~ with_erica = true
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Of course! A table for four. Dennis can draw the football, Robert the dinosaurs.
* [Maybe.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Okay. The seat is there if you want it.
- {dennis_in_team:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Did you see Dennis in goal today? He was jumping like a frog. A very good frog.
- else:
  #speaker:Erica
  #speaker_portrait:erica_sad
  Dennis went home with his football boots still clean. That's a bit sad.
}
#speaker:Erica
#speaker_portrait:erica_neutral
You know what I learned today? Being left out is not about being slow or liking dinosaurs. It's about nobody making room.
-> END
