// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
It's break time. The football game is about to start near the Math Class.
-> END
