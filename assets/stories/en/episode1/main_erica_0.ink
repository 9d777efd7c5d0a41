// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Hi! I'm trying to finish my drawing before the lesson.
#speaker:Erica
Robert sits over there. He's really good at drawing dinosaurs, but he never shows anyone.
-> END
