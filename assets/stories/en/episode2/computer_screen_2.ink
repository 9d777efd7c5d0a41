// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The high-score list of Tom's game has only one name on it: "The whole class, together."
* [Add a star next to it.]
  #speaker:empty
  You add a star. Under the list, a small message blinks: "Play again? Bring a friend."
* [Switch off the screen.]
  #speaker:empty
  The screen goes dark. For a second you can still see the words: "together".
- -> END
