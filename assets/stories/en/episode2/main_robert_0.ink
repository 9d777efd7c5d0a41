// Episode 2, state 0: Robert brought his drawings and is scared to show them; the player can stand with him.
VAR robert_showed = false
VAR kindness = 0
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
- #speaker:Robert
#speaker_portrait:robert_half_sad
Last time someone laughed. What if it happens again, like with Amira's dress?
* [I'll stand next to you too.]
  ~ robert_showed = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Then there are two of you. Two is a lot. Okay, I'll do it this afternoon!
* [You don't have to if you don't want to.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  That's true. Maybe I'll just show them to you and Erica for now.
- #speaker:Robert
#speaker_portrait:robert_neutral
I'll put the drawings back in my folder for now. The stegosaurus goes on top. He's the bravest.
-> END
