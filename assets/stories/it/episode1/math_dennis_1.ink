// Episode 1, state 1: the football teams. The main story of this state.
VAR dennis_in_team = false
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Bene, il capitano sono io. Scelgo... Sam. E Lucy. E Marco.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
Uno alla volta vengono scelti tutti. Alla fine resta solo Dennis.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:dennis_sad
Siamo al completo. Tanto sei troppo lento, Dennis.
#speaking:left
Ah ah!
#speaker:Dennis
#speaker_portrait:dennis_sad
#listener_portrait:tom_neutral
Non è giusto! Non mi fai mai giocare!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:fighting_a_classmate
Dennis e Tom cominciano a urlarsi contro. Tutti smettono di giocare.
#anime:stop_anime
#speaker:empty
Che cosa fai?
* [Offri a Dennis il tuo posto in squadra.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Davvero? Grazie! Facciamo cambio dopo il primo tempo, così giochiamo tutti e due.
* [Chiedi a Tom di fare squadre giuste.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Va bene, va bene. Contiamo, uno-due, uno-due. Contenti adesso?
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Grazie per averlo detto. Io non ho mai il coraggio.
* [Vai via.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Lascia perdere. Guarderò e basta. Di nuovo.
- #speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#state_up:2
#level_up:3
Suona la campanella. L'intervallo è finito.
-> END
