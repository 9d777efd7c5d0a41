// Episode 2, state 0: Culture Day begins.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Welcome to Culture Day! Everyone has brought something from home: a song, a game, a dish or clothes.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Amira is showing something from her family today. She is a bit nervous. She is in the Math Class.
-> END
