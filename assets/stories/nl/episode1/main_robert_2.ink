// Episode 1, state 2: Robert after the book throwing; how his day went depends on the player.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR told_tom = false
{helped_robert:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Vandaag was een rotdag, maar jij was er. Dat hielp.
- else:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Ik wil vandaag gewoon naar huis.
}
{told_tom:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Tom zei sorry. Tom zegt nooit sorry. Heb jij iets tegen hem gezegd?
}
{saw_robert_dino:
  #speaker:Robert
  #speaker_portrait:robert_happy
  Ik heb een stegosaurus voor je getekend. Hij is een beetje wiebelig, maar hij is van jou.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Erica vroeg of ik naar de tekenclub kom. Ik weet niet of ik dat moet doen.
* [Ga! Ik kom ook.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Echt? Dan is het niet eng. Donderdag dan.
* [Waar ben je bang voor?]
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Dat ze me weer Dinojongen noemen. Maar Erica zegt dat daar niemand om iemand lacht.
  * * [Als iemand dat doet, sta ik naast je.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    #voice:robert_thanks
    Oké. Dan ga ik. Ik neem mijn mooiste triceratops mee.
  * * [Erica heeft gelijk.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Ik hoop het. Ik denk er vanavond over na.
- #speaker:Robert
#speaker_portrait:robert_neutral
Ik ga nu naar huis. Mijn moeder bakt pannenkoeken. Pannenkoeken maken de meeste dagen weer goed.
-> END
