// Episode 1, state 2: the class computer sends the player to Ms Hale.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  De voetbaluitslag staat op het scherm: "Eerlijke teams: 4, eerlijke teams: 4. Doelpunt van de dag: Dennis!"
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  De voetbaluitslag staat op het scherm: "Team Tom: 9, de rest: 0."
}
#speaker:empty
Een nieuw bericht van juf Hale: "Kom even bij me langs in de hal voordat je naar huis gaat."
* [Een antwoord schrijven.]
  #speaker:empty
  Je typt: "Ik kom eraan!" Er springt een dinosaurusje op het scherm dat zwaait. Dat heeft Robert vast gemaakt.
* [Uitloggen.]
  #speaker:empty
  Op het scherm staat: "Tot morgen. Wees aardig." Dat staat er elke dag.
- -> END
