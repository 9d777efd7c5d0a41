// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Heb je het gezien? Tom kiest bij het voetbal alleen zijn vrienden. Dennis blijft altijd als laatste staan.
-> END
