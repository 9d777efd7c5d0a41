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
- #speaker:Tom
#speaker_portrait:tom_neutral
The witch needs a weak spot, and I can't think of one. Amira is good at numbers. Do you think she'd help me?
* [Ask her. And say sorry for the curtain joke first.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Yeah... that's fair. I'll do it at lunch. Sorry first, then the witch.
* [Everyone is good at something.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  That could be the weak spot! The witch can't stand it when everyone is good at something different.
- #speaker:Tom
#speaker_portrait:tom_neutral
Come back this afternoon. The game will be ready, and you'll need friends to win it.
-> END
