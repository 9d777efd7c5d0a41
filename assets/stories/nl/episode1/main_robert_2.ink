// Episode 1, state 2: Robert after the book throwing.
VAR helped_robert = false
{helped_robert:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_neutral
  Het was een rotdag, maar jij was er. Dat hielp.
- else:
  #speaker:Robert
  #listener_portrait:empty
  #speaker_portrait:robert_half_sad
  Ik wil vandaag gewoon naar huis.
}
-> END
