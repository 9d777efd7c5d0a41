// Episode 2, state 0: Dennis brought a flag with three colours.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
I made a flag. My mum says we have family in three countries!
#speaker:Dennis
#speaker_portrait:dennis_happy
So I put three colours on it, one for each. And a football in the middle, of course.
* [Which colour is your favourite?]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Green, for my grandad's village. He keeps goats. Real goats! One of them eats socks.
* [Did anyone laugh at your flag?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  No. They laughed at Amira's dress, though. I didn't like that. I know what it's like.
- -> END
