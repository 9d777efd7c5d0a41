// Episode 2, state 2: Amira after lunch; how her day ended depends on the player.
VAR amira_invited = false
VAR tried_food = false
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Oggi è cominciata male, ma non è finita male.
{amira_invited:
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Quando mi hai fatto segno di venire, quasi piangevo. In quel modo bello. Grazie della tua gentilezza.
- else:
  #speaker:Amira
  #speaker_portrait:amira_neutral
  A pranzo ero seduta in fondo al tavolo. Poi è arrivato Robert a chiedermi un boccone. Ad alta voce. Hanno riso tutti, ma con noi.
}
{tried_food:
  #speaker:Amira
  #speaker_portrait:amira_happy
  E la scatola è vuota! Il mio papà sarà fierissimo. Gli dico che ne hai mangiate due.
}
#speaker:Amira
#speaker_portrait:amira_neutral
Dopo pranzo è venuto al nostro tavolo perfino Tom. Mi ha chiesto che cosa vuol dire l'uccellino sulla manica. Nessuno me l'aveva mai chiesto.
#speaker:Amira
#speaker_portrait:amira_neutral
Alla prossima festa delle culture voglio portare mia nonna. Secondo te alla classe piacerebbe?
* [Sì! Può raccontarci del vestito.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Le piacerebbe tantissimo. Nessuno racconta la storia dell'uccellino sulla manica meglio di lei.
* [Porterà da mangiare?]
  #speaker:Amira
  #speaker_portrait:amira_happy
  #speaking:left
  Ah! Ne porterà per tutta la scuola. Nessuno si alza affamato dalla tavola di mia nonna.
- #speaker:Amira
#speaker_portrait:amira_happy
Disegno l'uccellino della mia manica per la bacheca. Così tutti possono vedere com'è da vicino.
-> END
