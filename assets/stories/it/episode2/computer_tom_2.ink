// Episode 2, state 2: the witch game. Everyone together defeats the witch who makes people ignore each other.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Tutta la classe si stringe intorno al computer. Amira e Robert sono davanti. Dennis è in piedi su una sedia.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Il gioco è pronto! Premi start.
#speaker:empty
#speaker_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
Sullo schermo appare una strega. Il suo incantesimo fa voltare le spalle ai bambini del gioco, gli uni agli altri.
#speaker:Tom
#speaker_portrait:tom_neutral
Per rompere l'incantesimo, ogni giocatore deve aiutare qualcuno. Nessuno può vincere da solo.
* [Invita Amira e Robert a giocare con te.]
  ~ kindness = kindness + 1
  #anime:witch_win
  #speaker:empty
  I bambini sullo schermo si girano e si prendono per mano. La strega sparisce in una nuvola di stelle!
* [Prova a giocare senza nessuno.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Visto? L'incantesimo è troppo forte per un giocatore solo. Chiediamo agli altri.
  #anime:witch_win
  #speaker:empty
  Tutta la classe insieme rompe l'incantesimo. La strega sparisce in una nuvola di stelle!
- #anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Ce l'abbiamo fatta! Sai una cosa? Vado a chiedere scusa ad Amira per lo scherzo della tenda.
#speaker:Tom
#speaker_portrait:tom_neutral
La maestra Hale ti aspetta nell'atrio.
-> END
