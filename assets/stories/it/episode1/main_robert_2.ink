// Episode 1, state 2: Robert after the book throwing.
VAR helped_robert = false
{helped_robert:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_neutral
  Oggi è stata brutta, ma tu c'eri. Mi ha aiutato.
- else:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_sad
  Oggi voglio solo andare a casa.
}
-> END
