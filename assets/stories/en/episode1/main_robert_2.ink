// Episode 1, state 2: Robert after the book throwing.
VAR helped_robert = false
{helped_robert:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_neutral
  Today was bad, but you were there. That helped.
- else:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_sad
  I just want to go home today.
}
-> END
