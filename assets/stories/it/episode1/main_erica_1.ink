// Episode 1, state 1: Erica noticed that Dennis is always left standing; the player can join her plan.
VAR helped_robert = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A ricreazione l'aula è quasi vuota. Erica è alla finestra e guarda il campo.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Hai visto? A calcio Tom sceglie solo i suoi amici. Dennis resta sempre l'ultimo lì in piedi.
{helped_robert:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Stamattina hai aiutato Robert. Secondo me puoi aiutare anche Dennis.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Da sola non voglio fare storie. Ma in due sì.
}
* [Che cosa possiamo fare?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Potremmo chiedere a Tom di fare squadre giuste. Oppure giocare noi con Dennis.
  * * [Chiediamolo a Tom insieme.]
    ~ kindness = kindness + 1
    #speaker:Erica
    #speaker_portrait:erica_happy
    Affare fatto. Tu parli, io sto accanto a te e annuisco tantissimo.
  * * [Non so se ho il coraggio.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Nemmeno io. Ma pensa a Dennis che sta lì ogni santa ricreazione.
* [Forse Dennis non vuole giocare.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Sì che vuole! Si porta le scarpe da calcio tutti i giorni.
  #speaker:Erica
  #speaker_portrait:erica_sad
  La settimana scorsa, quando nessuno l'ha scelto, è rimasto dietro la porta facendo finta di allacciarsi le scarpe. Per tutta la ricreazione.
- #speaker:Erica
#speaker_portrait:erica_happy
Se riusciamo a far entrare Dennis in una squadra, ti compro un adesivo. Uno luccicante.
#speaker:Erica
#speaker_portrait:erica_neutral
Stanno facendo le squadre adesso, davanti all'aula di matematica. Sbrigati!
-> END
