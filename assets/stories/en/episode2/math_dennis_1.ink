// Episode 2, state 1: Dennis shares bread.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
My mum baked bread for everyone. There's enough for Amira too, if she wants some.
#speaker:Dennis
#speaker_portrait:dennis_neutral
I know what it's like when people laugh at you. I won't let them do it to her.
-> END
