// Episode 1, state 2: the notice board at the end of the day.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een nieuw briefje: "Gevonden: het etui met de blauwe dinosaurus. Dank je wel!"
{helped_robert:
  #speaker:empty
  Ernaast heeft Robert een dinosaurusje getekend dat een duim opsteekt. Het lijkt best veel op jou.
- else:
  #speaker:empty
  Het briefje is ondertekend met een kleine "R". Robert heeft het vast zelf gevonden.
}
#speaker:empty
Juf Hale is in de hal.
-> END
