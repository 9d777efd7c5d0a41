// Episode 1, state 0: the notice board: a lost pencil case, and a drawing club.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Er hangt een briefje op het prikbord: "Kwijt: een etui met een blauwe dinosaurus erop. Vraag het aan Robert."
#speaker:empty
Eronder een poster: "Tekenclub op donderdag. Iedereen welkom!" Iemand heeft in de hoek een piepklein dinosaurusje getekend.
* [Het kleine dinosaurusje bekijken.]
  #speaker:empty
  Hij is echt goed getekend, met kleine stippen op zijn rug. Er staat een piepkleine "R" naast.
* [Verder gaan.]
  #speaker:empty
  Misschien is Robert in het hoofdlokaal.
- -> END
