// Episode 1, state 2: Amira kept the score; the game was fair or it was not.
VAR dennis_in_team = false
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ho scritto tutti i gol.
{dennis_in_team:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Risultato finale: quattro a quattro. Alla fine è stata una partita giusta! E Dennis ha parato un rigore.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Risultato finale: nove a zero. Non è una partita, è un elenco.
}
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Tom dice che adesso posso contare le squadre a ogni ricreazione. Il mio quaderno ha un nuovo lavoro!
}
#speaker:Amira
#speaker_portrait:amira_neutral
Che cosa scrivo in fondo alla pagina?
* ["Hanno giocato tutti."]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Lo scrivo in grande. E la prossima volta voglio che sia vero per tutta la classe.
* ["La prossima volta: squadre giuste."]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Buona idea. Un promemoria per Tom. Lo sottolineo due volte.
- #speaker:Amira
#speaker_portrait:amira_happy
A domani. Conto anche te.
-> END
