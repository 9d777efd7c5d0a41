// Episode 2, state 0: Dennis brought a flag.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
I made a flag. My mum says we have family in three countries!
#speaker:Dennis
#speaker_portrait:dennis_happy
So I put three colours on it, one for each. And a football in the middle, of course.
-> END
