// Episode 2, state 1: Amira is worried about lunch; the player can promise to try her food.
VAR tried_food = false
VAR stood_by_amira = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Amira tiene con tutte e due le mani una grande scatola rotonda. Il coperchio non si chiude del tutto.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Spero che nessuno prenda in giro il mio cibo. L'anno scorso qualcuno l'ha fatto.
{stood_by_amira:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Ma stamattina tu eri dalla mia parte. Quindi forse oggi sarà diverso.
}
* [Mi piacerebbe assaggiarlo.]
  ~ tried_food = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Davvero? Allora vieni a cercarmi a pranzo. Il mio papà ne ha fatte abbastanza per dieci persone.
* [Che cosa hai fatto l'anno scorso?]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Ho mangiato in bagno perché nessuno mi vedesse. Non voglio farlo di nuovo.
  * * [Quest'anno puoi mangiare con noi.]
    ~ tried_food = true
    #speaker:Amira
    #speaker_portrait:amira_happy
    #voice:amira_thanks
    Con voi? Va bene. Allora porto la scatola grande. Quella con il coperchio che non si chiude.
  * * [Sembra una cosa molto triste.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Lo era. Il cibo però era buono. È sempre buono. Sono solo gli sguardi.
- #speaker:Amira
#speaker_portrait:amira_neutral
Aspetto qui finché gli altri si sono seduti. Poi vedo dove c'è posto.
-> END
