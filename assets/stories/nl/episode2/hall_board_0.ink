// Episode 2, state 0: the Culture Day poster; the player can pin a flag.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een grote poster: "Cultuurdag! Waar komen onze families vandaan?" Hij hangt vol kleine papieren vlaggetjes.
* [Een vlaggetje prikken voor je eigen familie.]
  #speaker:empty
  Je prikt je vlaggetje tussen de drie kleuren van Dennis en het vogeltje van Amira. Ze staan mooi bij elkaar.
* [De vlaggetjes tellen.]
  #speaker:empty
  Vijfentwintig leerlingen, eenendertig vlaggetjes. Sommige families komen van meer dan één plek.
- -> END
