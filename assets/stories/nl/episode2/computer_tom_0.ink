// Episode 2, state 0: Tom and the class computer game.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
We bouwen een spel over een heks voor vanmiddag. Je zult het zien.
* [Mag iedereen meedoen?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Iedereen moet meedoen. Dat is juist de truc.
* [Is het eng?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Een beetje. Maar alleen als je in je eentje speelt.
- -> END
