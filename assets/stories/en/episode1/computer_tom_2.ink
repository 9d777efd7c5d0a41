// Episode 1, state 2: Tom thinks it over; what the player told him earlier shows.
VAR told_tom = false
VAR dennis_in_team = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The Computer Class at the end of the day. Tom is sitting at the class computer, not playing anything.
{told_tom:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_sad
  #voice:tom_thanks
  I said sorry to Robert. You were right, it wasn't funny. He said it's okay, but I could see it wasn't, not really.
- else:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Robert didn't talk to anyone all afternoon. Everyone laughed, so it was fine... right?
}
{dennis_in_team:
  #speaker:Tom
  #speaker_portrait:tom_happy
  And Dennis saved three goals! I didn't know he could do that.
- else:
  #speaker:Tom
  #speaker_portrait:tom_neutral
  We won nine to nothing. It was kind of boring, actually.
}
#speaker:Tom
#speaker_portrait:tom_neutral
Do you think Robert will still be angry tomorrow?
* [Ask him yourself tomorrow.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Yeah. I'll bring him one of my dinosaur stickers. He likes dinosaurs, right?
* [Maybe, if you stop the jokes.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  I will. I promise. A captain should look after his team, not laugh at it.
- #speaker:Tom
#speaker_portrait:tom_neutral
Being captain is harder than I thought. You have to think about everyone, not just the fast ones.
-> END
