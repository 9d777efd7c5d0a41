// Episode 1, state 1: the notice board points to the football game; the player may cross out the unkind words.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een poster: "Voetbal in de pauze: iedereen mag meedoen!" Iemand heeft eronder gekrabbeld: "behalve langzame mensen".
* ["behalve langzame mensen" doorstrepen.]
  ~ kindness = kindness + 1
  #speaker:empty
  Je pakt een potlood en streept het door, twee keer. Nu staat er op de poster wat er echt bedoeld was.
* [Laten staan.]
  #speaker:empty
  De woorden blijven op de poster staan. Iedereen die langsloopt, kan ze lezen.
- #speaker:empty
Dennis is in het rekenlokaal. Het spel begint zo.
-> END
