// Episode 2, state 2: the board after Culture Day.
VAR tried_food = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Iemand heeft het recept van Amira op het prikbord gehangen, met een tekening van een dinosaurus die een druivenblad eet.
{tried_food:
  #speaker:empty
  Onder het recept: "Vraag om een tweede, dat is het lekkerste." Het klinkt als iets wat jij zei.
- else:
  #speaker:empty
  Onder het recept: "Proef er een. Maar één. Misschien val je van je stoel."
}
-> END
