// Episode 1, state 1: Robert sits alone at break; he may show the player a drawing.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Robert zit in zijn eentje op een bankje terwijl de anderen spelen.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  O, ben jij het weer. Bedankt voor vanochtend. Door jou heb ik mijn etui teruggevonden.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Hoi. Ik zit hier gewoon. Het is hier rustiger.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Ik heb mijn schetsboek bij me. Maar ik laat het eigenlijk nooit aan iemand zien.
* [Mag ik er een zien? Ik lach niet.]
  ~ saw_robert_dino = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  Oké... Dit is een triceratops. Hij heeft drie hoorns, zie je? Hij eet een varen.
  * * [Hij is geweldig. Die moet je aan Erica laten zien.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Erica? Die is aardig. Misschien doe ik dat. Als jij meegaat.
  * * [Kun je mij leren hoe je er een tekent?]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Tuurlijk! Je begint met een grote aardappelvorm. Alles is eerst een aardappel.
* [Kom mee naar het voetbal kijken.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Kijken is prima. Als niemand me maar laat meedoen. Ik kan echt niet schoppen.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Dennis is er ook. Die staat ook altijd aan de kant. Misschien kunnen we hem aanmoedigen, als hij meedoet.
* [Hem met rust laten.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Oké. Doei dan.
- #speaker:empty
#speaker_portrait:empty
Op het veld begint Tom de teams te kiezen. Dennis staat helemaal achteraan in de rij.
-> END
