// Episode 1, state 0: Amira is counting.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Shh, I'm counting the chairs for Ms Hale. Twenty-three, twenty-four...
#speaker:Amira
#speaker_portrait:amira_happy
Twenty-five! One chair for everyone, so nobody has to stand.
-> END
