// Episode 2, state 0: Tom and the class computer game.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
We're building a game about a witch for this afternoon. You'll see.
* [Can everyone play?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Everyone has to play. That's the whole trick of it.
* [Is it scary?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  A bit. But only if you play alone.
- -> END
