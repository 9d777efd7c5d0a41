// Episode 1, state 1: the notice board points to the football game; the player may cross out the unkind words.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A poster: "Break football: everyone can play!" Someone has scribbled "except slow people" under it.
* [Cross out "except slow people".]
  ~ kindness = kindness + 1
  #speaker:empty
  You take a pencil and cross it out, twice. Now the poster says what it meant to say.
* [Leave it.]
  #speaker:empty
  The words stay on the poster. Everyone who walks past can read them.
- #speaker:empty
Dennis is in the Math Class. The game is about to start.
-> END
