// Episode 1, state 2: Erica makes a plan.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Tomorrow I'll ask Robert to draw with me. Do you want to join us?
* [Yes!]
  #speaker:Erica
  #voice:erica_thanks
  Great, three of us then!
* [Maybe.]
  #speaker:Erica
  Okay. The seat is there if you want it.
- -> END
