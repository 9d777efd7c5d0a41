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
* [Can I hold it?]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Careful, the glue is still wet. Hold it up high! Now you're the flag bearer of my family.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Amira brought a dress, I brought a flag, Robert brought dinosaurs. Everybody's family is a bit different. That's the best part.
- -> END
