// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
I brought my dinosaur drawings! My grandad taught me how to draw them.
* [Can I see one?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  This one is a stegosaurus. The plates on its back are my favourite part.
* [Are you going to show the whole class?]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  I'm a bit scared. But Erica said she'd stand next to me.
- -> END
