// Episode 1, state 1: the notice board points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een poster: "Voetbal in de pauze: iedereen mag meedoen!" Iemand heeft eronder gekrabbeld: "behalve trage mensen".
#speaker:empty
Dat lijkt niet eerlijk. Dennis is bij de rekenles.
-> END
