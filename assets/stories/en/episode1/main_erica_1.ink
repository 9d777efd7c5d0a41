// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Did you see? Tom only picks his friends for football. Dennis is always the last one standing there.
-> END
