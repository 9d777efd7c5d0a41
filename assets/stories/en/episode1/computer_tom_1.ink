// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Watch this! Catch, Robert!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Tom throws Robert's books across the room, one after the other.
#anime:leave_class
Robert picks them up without a word and walks out of the room.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
What's his problem? It was only a joke.
* [That wasn't funny, Tom.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  It was just a joke... Was it that bad?
* [Say nothing.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  What? Everybody laughed.
- -> END
