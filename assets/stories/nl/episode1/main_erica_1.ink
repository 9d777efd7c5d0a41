// Episode 1, state 1: Erica noticed that Dennis is always left standing; the player can join her plan.
VAR helped_robert = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
In de pauze is het lokaal bijna leeg. Erica staat bij het raam en kijkt naar het veld.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Heb je het gezien? Tom kiest bij het voetbal alleen zijn vrienden. Dennis blijft altijd als laatste over.
{helped_robert:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Jij hebt Robert vanochtend geholpen. Ik denk dat je Dennis ook kunt helpen.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Ik wil in mijn eentje geen ophef maken. Maar met z'n tweeën kan het wel.
}
* [Wat kunnen we doen?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  We kunnen Tom vragen om eerlijke teams te maken. Of we spelen gewoon zelf met Dennis.
  * * [Laten we het Tom samen vragen.]
    ~ kindness = kindness + 1
    #speaker:Erica
    #speaker_portrait:erica_happy
    Afgesproken. Jij praat, ik sta naast je en knik heel veel.
  * * [Ik weet niet of ik dat durf.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Ik ook niet. Maar denk aan Dennis die daar elke pauze staat.
* [Misschien wil Dennis niet meedoen.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Jawel! Hij neemt elke dag zijn voetbalschoenen mee.
  #speaker:Erica
  #speaker_portrait:erica_sad
  Vorige week, toen niemand hem koos, stond hij achter het doel en deed alsof hij zijn veters strikte. De hele pauze lang.
- #speaker:Erica
#speaker_portrait:erica_happy
Als we Dennis in een team krijgen, koop ik een sticker voor je. Een glimmende.
#speaker:Erica
#speaker_portrait:erica_neutral
Ze kiezen nu de teams, voor het rekenlokaal. Snel!
-> END
