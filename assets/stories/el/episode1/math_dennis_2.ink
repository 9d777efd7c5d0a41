// Episode 1, state 2: Dennis after the game.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_happy
  Έβαλα γκολ! Μετά από αυτό κανείς δεν είπε ότι είμαι αργός.
- else:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_sad
  Ίσως την επόμενη φορά κάποιος να με υπερασπιστεί.
}
-> END
