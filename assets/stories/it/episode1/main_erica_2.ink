// Episode 1, state 2: Erica makes a plan.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Domani chiederò a Robert di disegnare con me. Vuoi venire anche tu?
* [Sì!]
  #speaker:Erica
  #voice:erica_thanks
  Bene, allora siamo in tre!
* [Forse.]
  #speaker:Erica
  Va bene. Il posto c'è, se lo vuoi.
- -> END
