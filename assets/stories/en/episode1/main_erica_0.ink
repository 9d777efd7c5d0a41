// Episode 1, state 0: Erica draws a horse and tells the player why Robert hides his drawings.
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
  * * [That's a mean name.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    It is. And the funny thing is, his dinosaurs are the best drawings in the class.
  * * [Maybe he'll show them again one day.]
    #speaker:Erica
    #speaker_portrait:erica_happy
    Maybe, if someone asks him nicely. And doesn't laugh.
* [Can I see your drawing?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  It's a horse! Well, it's supposed to be. Robert would know how to fix the legs.
- #speaker:Erica
#speaker_portrait:erica_neutral
Oh, there's the bell. Go and say hi to him, if you like.
-> END
