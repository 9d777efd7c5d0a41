// Episode 2, state 1: Dennis shares bread; the player can help him take some to Amira.
VAR dennis_bread = false
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
My mum baked bread for everyone. There's enough for Amira too, if she wants some.
#speaker:Dennis
#speaker_portrait:dennis_neutral
I know what it's like when people laugh at you. I won't let them do it to her.
* [Let's take some bread to her table together.]
  ~ dennis_bread = true
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Good plan! You carry the bread, I'll carry the butter. Nobody laughs at someone who's sharing bread.
  * * [Maybe she'll share hers too.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    I hope so. Erica says Amira's dad makes the best food in town. Lemony.
  * * [Let's go now, before lunch starts.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Yes! Then she sees two friendly faces first, before anything else.
* [What will you say if they laugh?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  I'll say "stop it". Two words. Last week someone said them for me, and it worked.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Smell that? That's my mum's bread. Even Tom will come out of the Computer Class for it.
-> END
