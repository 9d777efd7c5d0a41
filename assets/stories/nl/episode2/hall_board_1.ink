// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
De lunchlijst: brood van de moeder van Dennis, een klapspel van Erica en "Amira: een verrassing!"
* [Je eigen naam op de lijst schrijven.]
  #speaker:empty
  Je schrijft je naam op en "Ik proef alles" erachter. Iemand heeft er al een smiley naast getekend.
* [De kleine lettertjes lezen.]
  #speaker:empty
  Onderaan, in het handschrift van juf Hale: "Vandaag zit iedereen bij iemand."
- -> END
