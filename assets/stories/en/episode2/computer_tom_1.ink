// Episode 2, state 1: Tom is still coding and wants to eat at his computer.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Almost finished! The witch just needs a spell.
#speaking:left
I'm eating at my computer. Don't tell Ms Hale.
* [Come and eat with everyone.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  With everyone? Okay... if Amira has those lemony things. Erica says they're great.
* [What spell will she cast?]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  A spell that makes everyone ignore each other. The worst spell there is, if you ask me.
- -> END
