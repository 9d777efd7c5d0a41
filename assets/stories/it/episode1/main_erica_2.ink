// Episode 1, state 2: Erica makes a plan for tomorrow; the player can join it.
VAR with_erica = false
VAR dennis_in_team = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Domani chiedo a Robert di disegnare con me. Vuoi unirti a noi?
* [Sì!]
  ~ with_erica = true
  #speaker:Erica
  #voice:erica_thanks
  Fantastico, allora siamo in tre! Tu ti occupi dei colori.
* [Può venire anche Dennis?]
  ~ with_erica = true
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Certo! Un tavolo per quattro. Dennis disegna il pallone, Robert i dinosauri.
* [Forse.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Va bene. Il posto c'è, se lo vuoi.
- {dennis_in_team:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Hai visto Dennis in porta oggi? Saltava come una rana. Una rana bravissima.
- else:
  #speaker:Erica
  #speaker_portrait:erica_sad
  Dennis è tornato a casa con le scarpe da calcio ancora pulite. È un po' triste.
}
#speaker:Erica
#speaker_portrait:erica_neutral
Sai che cosa ho imparato oggi? Essere lasciati fuori non dipende dall'essere lenti o dall'amare i dinosauri. Dipende dal fatto che nessuno ti fa posto.
-> END
