// Episode 2, state 0: the Culture Day poster.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een grote poster: "Cultuurdag! Waar komen onze families vandaan?" Hij hangt vol kleine papieren vlaggetjes.
-> END
