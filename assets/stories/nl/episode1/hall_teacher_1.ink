// Episode 1, state 1: Ms Hale at break; she noticed what the player did in the morning.
VAR helped_robert = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Het is pauze. Het voetbalspel begint zo bij het rekenlokaal.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ik zag dat je Robert vanochtend met zijn boeken hielp. Daarna zat hij wat rechter op zijn stoel.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Robert zit weer in zijn eentje. Hij zegt dat hij het lekker rustig vindt, maar ik weet het niet zo zeker.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Steeds worden dezelfde kinderen buitengesloten. Ik vraag me af of iemand daar vandaag iets aan verandert.
* [Ik ga kijken.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Goed zo. Soms is één persoon al genoeg.
* [Kunt u niet zorgen dat ze eerlijke teams kiezen?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Dat kan ik doen. Maar als een klasgenoot het zegt, luisteren ze echt. Probeer het maar, ik ben hier vlakbij.
* [Dat zijn mijn zaken niet.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Misschien. Maar hoe zou het voelen als jij degene was die daar bleef staan?
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
O, en Tom wilde de anderen iets laten zien in het computerlokaal. Ik hoop dat het niets geks is.
-> END
