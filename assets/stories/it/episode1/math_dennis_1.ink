// Episode 1, state 1: the football teams. The main story of this state. Dennis greets a pupil who helped Robert differently.
VAR dennis_in_team = false
VAR helped_robert = false
VAR amira_counts = false
VAR kindness = 0
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Ehi, sei tu che hai aiutato Robert con i libri! Me l'ha detto lui. Giochi anche tu?
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  Oh, ciao. Stanno facendo le squadre. Incrociamo le dita.
}
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Allora, il capitano sono io. Scelgo... Sam. E Lucy. E Marco.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
Uno dopo l'altro vengono scelti tutti. Alla fine resta solo Dennis.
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
Dennis e Tom cominciano a gridarsi contro. Tutti smettono di giocare.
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
  Va bene, va bene. Contiamo, uno-due, uno-due. Contento adesso?
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Grazie di averlo detto. Io non ne ho mai il coraggio.
* {amira_counts} [Chiama Amira per contare le squadre.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:dennis_happy
  Uno-due, uno-due... Dennis, tu sei un due. Il due è la squadra blu. Ecco!
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  #voice:dennis_thanks
  Una squadra! Sono in una squadra! Vado in porta.
* [Vattene.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Lascia stare. Guarderò e basta. Di nuovo.
- {dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  La partita comincia. Dennis si tuffa e blocca il pallone. Tom grida "Bella parata!" prima di riuscire a trattenersi.
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  La partita comincia senza di lui. Dennis si siede sulla panchina accanto a Robert. Guardano insieme, senza dire una parola.
}
#speaker:empty
#state_up:2
#level_up:3
Suona la campanella. La ricreazione è finita.
-> END
