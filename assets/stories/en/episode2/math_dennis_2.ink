// Episode 2, state 2: Dennis plays Tom's game; the bread swap, if it happened.
VAR dennis_bread = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Dennis comes out of the Computer Class with his arms in the air, as if he has just scored.
{dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  I swapped my mum's bread for two of Amira's vine leaves. Best swap ever.
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  There's still some bread left. Amira didn't take any. Maybe she didn't dare to ask.
}
#speaker:Dennis
#speaker_portrait:dennis_happy
#voice:dennis_thanks
Tom's game is great. You can only win if everyone in the class helps.
* [Like in football.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Exactly! A team with somebody left on the side is only half a team.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Last week I was the one on the side. Today I made sure Amira wasn't. That felt better than scoring.
* [Who helped you in the game?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Amira. She was the only one who knew the witch's weak spot. She counts everything, even witches.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Next week it's football again. This time Amira counts off the teams. She already has a notebook ready.
-> END
