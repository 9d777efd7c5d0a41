// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Ik heb mijn dinosaurustekeningen meegenomen! Mijn opa heeft me geleerd ze te tekenen.
-> END
