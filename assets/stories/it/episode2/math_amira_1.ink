// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Spero che nessuno prenda in giro il mio cibo. L'anno scorso qualcuno l'ha fatto.
* [Mi piacerebbe assaggiarlo.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Davvero? Allora vieni a cercarmi a pranzo. Il mio papà ne ha fatto abbastanza per dieci persone.
* [Che cosa hai fatto l'anno scorso?]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Ho mangiato in bagno perché nessuno mi vedesse. Non voglio farlo di nuovo.
- -> END
