// Episode 2, state 2: Dennis plays Tom's game; the bread swap, if it happened.
VAR dennis_bread = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Dennis esce dall'aula di informatica con le braccia alzate, come se avesse appena segnato.
{dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Ho scambiato il pane di mia mamma con due foglie di vite di Amira. Lo scambio migliore di sempre.
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  È avanzato un po' di pane. Amira non l'ha preso. Forse non ha avuto il coraggio di chiedere.
}
#speaker:Dennis
#speaker_portrait:dennis_happy
#voice:dennis_thanks
Il gioco di Tom è fantastico. Si può vincere solo se aiutano tutti in classe.
* [Come nel calcio.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Esatto! Una squadra che lascia qualcuno a bordo campo è solo mezza squadra.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  La settimana scorsa a bordo campo c'ero io. Oggi ho fatto in modo che non ci fosse Amira. È stato meglio che segnare.
* [Chi ti ha aiutato nel gioco?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Amira. Era l'unica che conosceva il punto debole della strega. Conta tutto, perfino le streghe.
- #speaker:Dennis
#speaker_portrait:dennis_happy
La settimana prossima c'è di nuovo calcio. Stavolta le squadre le conta Amira. Ha già un quaderno pronto.
-> END
