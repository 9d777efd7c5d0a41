// Episode 1, state 2: Dennis after the game; he remembers who helped, and who helped Robert.
VAR dennis_in_team = false
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Dennis trekt zijn voetbalschoenen uit. Hij zit tot aan zijn knieën onder de modder.
{dennis_in_team:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Ik heb drie ballen tegengehouden! Daarna zei niemand meer dat ik langzaam ben.
- else:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Misschien komt er de volgende keer iemand voor me op.
}
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Robert zegt dat jij de aardigste van de klas bent. Niet tegen hem zeggen dat ik dat vertelde.
}
#speaker:Dennis
#speaker_portrait:dennis_neutral
Wil je morgen met me oefenen?
* [Ja, en laten we Robert vragen om te komen kijken.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Goed idee. Hij kan scheidsrechter zijn. Scheidsrechters hoeven niet te rennen.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  We weten allebei hoe het is aan de kant. Het is leuker als niemand daar hoeft te staan.
* [Ja!]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Top. Neem je hardste schoten mee. Ik houd ze allemaal tegen.
* [Morgen niet.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Oké. Een andere dag dan.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Mijn vader zegt altijd: de beste spelers maken de anderen beter. Ik denk dat dat ook voor mensen geldt.
-> END
