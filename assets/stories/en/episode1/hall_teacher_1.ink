// Episode 1, state 1: Ms Hale at break; she noticed what the player did in the morning.
VAR helped_robert = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
It's break time. The football game is about to start near the Math Class.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  I saw you help Robert with his books this morning. He sat up a bit straighter after that.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Robert is sitting on his own again. He says he likes it quiet, but I'm not so sure.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
The same children get left out every time. I wonder if someone will change that today.
* [I'll go and see.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Good. Sometimes one person is all it takes.
* [Can't you make them pick fair teams?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  I could. But when a classmate says it, they really listen. Try it, and I'll be right here.
* [It's not my business.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Maybe. But how would it feel to be the one left standing there?
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Oh, and Tom wanted to show the others something in the Computer Class. I hope it's nothing silly.
-> END
