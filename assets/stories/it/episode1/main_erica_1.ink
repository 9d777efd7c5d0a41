// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Hai visto? A calcio Tom sceglie solo i suoi amici. Dennis resta sempre l'ultimo.
-> END
