// Episode 1, state 1: the class computer: someone has typed an unkind team list.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The screen saver shows a bouncing football. Someone has typed "TEAM TOM ONLY" in the search box.
* [Change it to "EVERYONE PLAYS".]
  ~ kindness = kindness + 1
  #speaker:empty
  You delete the words and type "EVERYONE PLAYS". The football keeps bouncing, as if it agrees.
* [Leave it.]
  #speaker:empty
  "TEAM TOM ONLY" stays on the screen.
- #speaker:empty
The game is starting near the Math Class.
-> END
