// Episode 1, state 2: Dennis after the game.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_happy
  Ik heb gescoord! Daarna zei niemand meer dat ik traag was.
- else:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_sad
  Misschien komt er de volgende keer iemand voor me op.
}
-> END
