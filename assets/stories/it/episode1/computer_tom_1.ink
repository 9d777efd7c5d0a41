// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves. The player can tell Tom the truth.
VAR told_tom = false
VAR kindness = 0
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
Che problema ha? Era solo uno scherzo.
* [Non era divertente, Tom.]
  ~ told_tom = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  Era solo uno scherzo... È stato così brutto?
  * * [Come ti sentiresti se tutti ridessero di te?]
    #speaker:Tom
    #speaker_portrait:tom_sad
    ...Non bene. Come se volessi nascondermi sotto il banco.
  * * [Vai a chiedergli scusa.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Adesso? Mi vedranno tutti... Va bene. Magari dopo la ricreazione.
  - - #speaker:Tom
  #speaker_portrait:tom_sad
  Non ci avevo pensato così.
* [Corri dietro a Robert.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  #listener_portrait:empty
  Sto bene. Avevo solo bisogno di uscire. Grazie per avermi cercato.
* [Non dire niente.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Che c'è? Ridevano tutti.
- #speaker:empty
#speaker_portrait:empty
Adesso l'aula è silenziosa. La sedia di Robert è vuota, e uno dei suoi libri è ancora sotto il termosifone.
-> END
