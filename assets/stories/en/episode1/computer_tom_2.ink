// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
I said sorry to Robert. I didn't think it would make him leave. I'll try to be a better captain.
-> END
