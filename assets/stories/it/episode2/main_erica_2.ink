// Episode 2, state 2: Erica's clapping game, mixed with Amira's.
VAR amira_invited = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Amira conosce già il mio gioco di battimani, ma con parole diverse! Stiamo mescolando le due versioni.
{amira_invited:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Dice che non me l'avrebbe mai detto se a pranzo tu non le avessi fatto segno di venire.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  L'ho scoperto per caso, quando l'ho sentita canticchiarlo da sola in corridoio.
}
* [Posso unirmi?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Sì! In tre è ancora meglio. La parte di Amira fa batti, schiocca, batti. Ci sei?
* [Che cosa vogliono dire le parole?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Le sue parlano di un uccello che vola sopra il mare. Le mie di un gatto che ruba il formaggio. Insieme non hanno nessun senso, ed è questo il bello.
- #speaker:Erica
#speaker_portrait:erica_happy
Domani insegniamo la nuova versione a tutta la classe. Anche a Tom. Soprattutto a Tom.
-> END
