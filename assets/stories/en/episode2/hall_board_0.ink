// Episode 2, state 0: the Culture Day poster.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A big poster: "Culture Day! Where do our families come from?" It is covered in little paper flags.
-> END
