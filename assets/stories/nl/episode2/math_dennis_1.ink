// Episode 2, state 1: Dennis shares bread; the player can help him take some to Amira.
VAR dennis_bread = false
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
Mijn moeder heeft brood gebakken voor iedereen. Er is ook genoeg voor Amira, als ze wil.
#speaker:Dennis
#speaker_portrait:dennis_neutral
Ik weet hoe het is als mensen om je lachen. Ik laat ze dat niet bij haar doen.
* [Laten we samen wat brood naar haar tafel brengen.]
  ~ dennis_bread = true
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Goed plan! Jij draagt het brood, ik de boter. Niemand lacht om iemand die brood deelt.
  * * [Misschien deelt zij het hare ook.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Dat hoop ik. Erica zegt dat de vader van Amira het lekkerste eten van de stad maakt. Citroenig.
  * * [Laten we nu gaan, voordat de lunch begint.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Ja! Dan ziet ze eerst twee vriendelijke gezichten, voor al het andere.
* [Wat zeg je als ze lachen?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Ik zeg "hou op". Twee woorden. Vorige week zei iemand ze voor mij, en het werkte.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Ruik je dat? Dat is het brood van mijn moeder. Zelfs Tom komt daarvoor het computerlokaal uit.
-> END
