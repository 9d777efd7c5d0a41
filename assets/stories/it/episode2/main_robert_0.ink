// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Ho portato i miei disegni di dinosauri! Me li ha insegnati a disegnare il nonno.
-> END
