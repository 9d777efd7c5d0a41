// Episode 1, state 0: Dennis looks forward to football and fears being left out again.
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
* [Why do you still want to play?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Because I love it. My dad and I play in the park every Sunday. I just never get to play here.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
I've got my boots on already. Just in case.
#speaker:Dennis
#speaker_portrait:dennis_sad
If nobody picks me, I'll sit with Robert on the bench. At least we can be left out together.
-> END
