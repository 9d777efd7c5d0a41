// Episode 1, state 1: the class computer points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
De schermbeveiliging laat een stuiterende voetbal zien. Iemand heeft "ALLEEN TEAM TOM" in het zoekvak getypt.
#speaker:empty
Het spel begint zo bij de rekenles.
-> END
