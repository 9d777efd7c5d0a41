// Episode 1, state 1: the class computer: someone has typed an unkind team list.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
De schermbeveiliging laat een stuiterende voetbal zien. Iemand heeft "ALLEEN TEAM TOM" in het zoekvak getypt.
* [Het veranderen in "IEDEREEN DOET MEE".]
  ~ kindness = kindness + 1
  #speaker:empty
  Je wist de woorden en typt "IEDEREEN DOET MEE". De bal blijft stuiteren, alsof hij het ermee eens is.
* [Laten staan.]
  #speaker:empty
  "ALLEEN TEAM TOM" blijft op het scherm staan.
- #speaker:empty
Het spel begint bij het rekenlokaal.
-> END
