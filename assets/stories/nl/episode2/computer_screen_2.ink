// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Op de topscorelijst van het spel van Tom staat maar één naam: "De hele klas, samen."
* [Er een sterretje naast zetten.]
  #speaker:empty
  Je zet er een sterretje naast. Onder de lijst knippert een klein berichtje: "Nog een keer? Neem een vriend mee."
* [Het scherm uitzetten.]
  #speaker:empty
  Het scherm wordt zwart. Heel even zie je de woorden nog: "samen".
- -> END
