// Episode 1, state 2: Robert after the book throwing.
VAR helped_robert = false
{helped_robert:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_neutral
  Η μέρα ήταν άσχημη, αλλά εσύ ήσουν εκεί. Αυτό βοήθησε.
- else:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_sad
  Σήμερα θέλω μόνο να πάω σπίτι.
}
-> END
