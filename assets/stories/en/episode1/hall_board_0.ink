// Episode 1, state 0: the notice board: a lost pencil case, and a drawing club.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A note is pinned to the board: "Lost: one pencil case with a blue dinosaur on it. Ask Robert."
#speaker:empty
Under it, a poster: "Drawing club on Thursday. Everyone welcome!" Somebody has drawn a tiny dinosaur in the corner.
* [Look at the tiny dinosaur.]
  #speaker:empty
  It's really well drawn, with little spots on its back. There's a tiny "R" next to it.
* [Go on.]
  #speaker:empty
  Maybe Robert is in the Main Class.
- -> END
