// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
It's break time. The football game is about to start near the Math Class.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
The same children get left out every time. I wonder if someone will change that today.
* [I'll go and see.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Good. Sometimes one person is all it takes.
* [It's not my business.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Maybe. But how would it feel to be the one left standing there?
- -> END
