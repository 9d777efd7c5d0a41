// Episode 2, state 2: Dennis plays Tom's game; the bread swap, if it happened.
VAR dennis_bread = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Dennis komt het computerlokaal uit met zijn armen in de lucht, alsof hij net heeft gescoord.
{dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Ik heb het brood van mijn moeder geruild voor twee druivenbladeren van Amira. Beste ruil ooit.
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  Er is nog wat brood over. Amira heeft niets genomen. Misschien durfde ze het niet te vragen.
}
#speaker:Dennis
#speaker_portrait:dennis_happy
#voice:dennis_thanks
Het spel van Tom is geweldig. Je kunt alleen winnen als iedereen in de klas helpt.
* [Net als bij voetbal.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Precies! Een team waarvan iemand aan de kant staat, is maar een half team.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Vorige week stond ik aan de kant. Vandaag heb ik ervoor gezorgd dat Amira daar niet stond. Dat voelde beter dan scoren.
* [Wie hielp jou in het spel?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Amira. Zij was de enige die de zwakke plek van de heks kende. Ze telt alles, zelfs heksen.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Volgende week is er weer voetbal. Deze keer telt Amira de teams af. Ze heeft al een schrift klaarliggen.
-> END
