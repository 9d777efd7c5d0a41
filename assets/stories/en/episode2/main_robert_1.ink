// Episode 2, state 1: Robert remembers being teased.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
People used to laugh at my drawings too. It's horrible when everyone stares.
#speaker:Robert
#speaker_portrait:robert_happy
Let's both keep an eye out, then.
-> END
