// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Hai visto? A calcio Tom sceglie solo i suoi amici. Dennis resta sempre l'ultimo.
* [Che cosa potremmo fare?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Potremmo chiedere a Tom di fare squadre giuste. Oppure giocare noi con Dennis.
* [Forse Dennis non vuole giocare.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Sì che vuole! Porta le scarpe da calcio tutti i giorni.
- -> END
