// Episode 1, state 2: Dennis after the game.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_happy
  I scored a goal! Nobody said I was slow after that.
- else:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_sad
  Maybe next time someone will stick up for me.
}
-> END
