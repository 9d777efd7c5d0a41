// The story scene's opening: how to play.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Hello, and welcome to Larkmoor School! I'm Ms Hale, your teacher.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Walk around the Hall and the classrooms. Tap a classmate to talk to them.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
When a speech bubble appears over someone, they have something new to tell you. Have a good day!
-> END
