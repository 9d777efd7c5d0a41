// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Tom's game is loading: twelve percent... The witch's hat is already on the screen.
* [Read the game's rules.]
  #speaker:empty
  Rule one: nobody plays alone. Rule two: see rule one.
* [Wait for it to load.]
  #speaker:empty
  Thirteen percent. This could take a while. Maybe there's time for lunch first.
- #speaker:empty
A note on the keyboard in Tom's writing: "Ask Amira about the witch's weak spot."
-> END
