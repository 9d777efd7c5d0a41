// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
I hope nobody makes fun of my food. Last year someone did.
-> END
