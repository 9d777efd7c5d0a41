// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Guarda qua! Prendi, Robert!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Tom lancia i libri di Robert dall'altra parte dell'aula, uno dopo l'altro.
#anime:leave_class
Robert li raccoglie senza dire una parola ed esce dall'aula.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
Che cos'ha? Era solo uno scherzo.
* [Non era divertente, Tom.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Era solo uno scherzo... È stato così brutto?
* [Non dire niente.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Che c'è? Ridevano tutti.
- -> END
