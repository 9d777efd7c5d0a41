// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
Ho chiesto scusa a Robert. Non pensavo che se ne sarebbe andato. Proverò a essere un capitano migliore.
#speaker:Tom
#speaker_portrait:tom_neutral
Secondo te mi perdonerà?
* [Chiediglielo tu domani.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Sì. Gli porterò uno dei miei adesivi con i dinosauri.
* [Forse, se la smetti con gli scherzi.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  La smetto. Promesso.
- -> END
