// Episode 1, state 2: Dennis after the game; he remembers who helped, and who helped Robert.
VAR dennis_in_team = false
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Dennis is taking off his football boots. There is mud all the way up to his knees.
{dennis_in_team:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  I saved three goals! Nobody said I was slow after that.
- else:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Maybe next time someone will stick up for me.
}
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Robert says you're the nicest person in the class. Don't tell him I told you.
}
#speaker:Dennis
#speaker_portrait:dennis_neutral
Do you want to practise with me tomorrow?
* [Yes, and let's ask Robert to watch.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Good idea. He can be the referee. Referees don't have to run.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  We both know what it's like on the side. It's more fun when nobody has to stand there.
* [Yes!]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Great. Bring your fastest shots. I'll stop them all.
* [Not tomorrow.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Okay. Another day, then.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
My dad always says: the best players make the others better. I think that counts for people too.
-> END
