// Episode 1, state 2: the class computer sends the player to Ms Hale.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  Il risultato della partita è sullo schermo: "Squadre giuste: 4, squadre giuste: 4. Gol del giorno: Dennis!"
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  Il risultato della partita è sullo schermo: "Squadra Tom: 9, gli altri: 0."
}
#speaker:empty
Un nuovo messaggio della maestra Hale: "Prima di andare a casa, vieni da me nell'atrio."
* [Scrivi una risposta.]
  #speaker:empty
  Scrivi: "Arrivo!" Sullo schermo spunta un dinosauretto che saluta. Deve averlo fatto Robert.
* [Esci.]
  #speaker:empty
  Lo schermo dice: "A domani. Sii gentile." Lo dice tutti i giorni.
- -> END
