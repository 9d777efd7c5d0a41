// Episode 2, state 1: lunch in the Main Class.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Lunch is in the Main Class today, so we can share our dishes.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Remember: a dish you have never tasted is an adventure, not something to laugh at.
-> END
