// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Heb je het gezien? Tom kiest bij het voetbal alleen zijn vrienden. Dennis blijft altijd als laatste staan.
* [Wat kunnen we doen?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  We kunnen Tom vragen om eerlijke teams te maken. Of we spelen gewoon zelf met Dennis.
* [Misschien wil Dennis niet meedoen.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Jawel! Hij neemt elke dag zijn voetbalschoenen mee.
- -> END
