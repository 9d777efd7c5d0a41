// Episode 1, state 2: Dennis after the game; he remembers who helped, and who helped Robert.
VAR dennis_in_team = false
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Dennis si sta togliendo le scarpe da calcio. È pieno di fango fino alle ginocchia.
{dennis_in_team:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Ho parato tre tiri! Dopo nessuno ha più detto che sono lento.
- else:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Forse la prossima volta qualcuno prenderà le mie difese.
}
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Robert dice che sei la persona più gentile della classe. Non dirgli che te l'ho detto.
}
#speaker:Dennis
#speaker_portrait:dennis_neutral
Vuoi allenarti con me domani?
* [Sì, e chiediamo a Robert di venire a guardare.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Buona idea. Può fare l'arbitro. Gli arbitri non devono correre.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Sappiamo tutti e due com'è stare a bordo campo. È più bello quando nessuno deve starci.
* [Sì!]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Grande. Porta i tuoi tiri più forti. Li paro tutti.
* [Domani no.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Va bene. Un altro giorno, allora.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Il mio papà dice sempre: i giocatori migliori rendono migliori gli altri. Secondo me vale anche per le persone.
-> END
