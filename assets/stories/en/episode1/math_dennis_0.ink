// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Football at break today! I hope I get picked this time.
#speaker:Dennis
#speaker_portrait:dennis_sad
Last week nobody picked me. I just stood there until the bell.
* [I would pick you.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Really? Thanks. I'm not fast, but I'm a good goalkeeper.
* [Maybe this time you will be picked.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Maybe. Tom is captain again, though.
- -> END
