// Episode 1, state 2: Erica makes a plan.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Morgen vraag ik Robert om samen te tekenen. Wil jij ook meedoen?
* [Ja!]
  #speaker:Erica
  #voice:erica_thanks
  Leuk, dan zijn we met z'n drieën!
* [Misschien.]
  #speaker:Erica
  Oké. Er is een plekje voor je als je wilt.
- -> END
