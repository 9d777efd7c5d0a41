// Episode 2, state 1: lunch in the Main Class; Ms Hale noticed how the morning went.
VAR stood_by_amira = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
De lunch is vandaag in het hoofdlokaal, dan kunnen we onze gerechten delen.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ik hoorde wat je vanochtend voor Amira deed. Daarna hield het gefluister achterin op.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Amira was heel stil na haar praatje vanochtend. Sommige grappen blijven lang hangen.
}
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Denk eraan: een gerecht dat je nog nooit hebt geproefd is een avontuur, niet iets om om te lachen.
* [En als ik het niet lekker vind?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Dan zeg je vriendelijk "nee, dank je". Niet "bah". Het ene doet pijn, het andere niet.
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  En je kunt nog steeds bij degene gaan zitten die het gemaakt heeft. Een tafel delen is belangrijker dan een gerecht delen.
* [Ik ga alles proeven!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Zo mag ik het horen. Begin met het brood van de moeder van Dennis. Het schijnt beroemd te zijn.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ga maar. De tafels staan klaar, en naast Amira is nog een stoel vrij.
-> END
