// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Hi! I'm trying to finish my drawing before the lesson.
#speaker:Erica
Robert sits over there. He's really good at drawing dinosaurs, but he never shows anyone.
* [Why doesn't he show them?]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Last year someone laughed at one and called him Dino Boy. He stopped showing them after that.
* [Can I see your drawing?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  It's a horse! Well, it's supposed to be. Robert would know how to fix the legs.
- -> END
