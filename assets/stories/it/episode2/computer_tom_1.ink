// Episode 2, state 1: Tom is still coding and wants to eat at his computer.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Quasi finito! Alla strega manca solo un incantesimo.
#speaking:left
Mangio al computer. Non dirlo alla maestra Hale.
* [Vieni a mangiare con tutti.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Con tutti? Va bene... se Amira ha quelle cose al limone. Erica dice che sono buonissime.
* [Che incantesimo lancerà?]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Un incantesimo che fa ignorare tutti a vicenda. Il peggiore che esista, secondo me.
- #speaker:Tom
#speaker_portrait:tom_neutral
La strega ha bisogno di un punto debole, e non me ne viene in mente nessuno. Amira è brava con i numeri. Secondo te mi aiuterebbe?
* [Chiediglielo. E prima chiedile scusa per lo scherzo della tenda.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Sì... è giusto. Lo faccio a pranzo. Prima le scuse, poi la strega.
* [Ognuno è bravo in qualcosa.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Potrebbe essere questo il punto debole! La strega non sopporta che ognuno sia bravo in una cosa diversa.
- #speaker:Tom
#speaker_portrait:tom_neutral
Torna oggi pomeriggio. Il gioco sarà pronto, e ti serviranno degli amici per vincere.
-> END
