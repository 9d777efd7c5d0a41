// Episode 2, state 2: the witch game. Everyone together defeats the witch who makes people ignore each other.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The whole class is squeezed around the computer. Amira and Robert are at the front. Dennis is standing on a chair.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
The game is ready! Press start.
#speaker:empty
#speaker_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
On the screen a witch appears. Her spell makes the children in the game turn their backs on each other.
#speaker:Tom
#speaker_portrait:tom_neutral
To break the spell, every player has to help someone. Nobody can win alone.
* [Invite Amira and Robert to play with you.]
  ~ kindness = kindness + 1
  #anime:witch_win
  #speaker:empty
  The children on the screen turn around and take each other's hands. The witch disappears in a puff of stars!
* [Try to play alone.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  See? The spell is too strong for one player. Let's ask the others.
  #anime:witch_win
  #speaker:empty
  Together the class breaks the spell. The witch disappears in a puff of stars!
- #anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
We did it! You know what? I'm going to say sorry to Amira for the curtain joke.
#speaker:Tom
#speaker_portrait:tom_neutral
Ms Hale is waiting in the Hall.
-> END
