// Episode 1, state 1: Ms Hale at break; she noticed what the player did in the morning.
VAR helped_robert = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
È ricreazione. La partita di calcio sta per cominciare vicino all'aula di matematica.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Stamattina ho visto che hai aiutato Robert con i libri. Dopo si è seduto un po' più dritto.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Robert è di nuovo seduto da solo. Dice che gli piace la tranquillità, ma io non ne sono tanto sicura.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ogni volta restano fuori gli stessi bambini. Chissà se oggi qualcuno cambierà le cose.
* [Vado a vedere.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Bene. A volte basta una persona sola.
* [Non può dire lei di fare squadre giuste?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Potrei. Ma quando lo dice un compagno, ascoltano davvero. Provaci tu, io sono qui vicino.
* [Non sono affari miei.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Forse. Ma come ti sentiresti se fossi tu a restare lì in piedi?
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ah, e Tom voleva far vedere qualcosa agli altri nell'aula di informatica. Spero che non sia una sciocchezza.
-> END
