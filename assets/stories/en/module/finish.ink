// The room server reported the end of the game before the time ran out.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The game is over! Every team has played its part.
#speaker:empty
Tap the button to see what became of the witch.
-> END
