// Episode 1, state 2: Erica makes a plan for tomorrow; the player can join it.
VAR with_erica = false
VAR dennis_in_team = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Morgen vraag ik Robert of hij met me wil tekenen. Doe je mee?
* [Ja!]
  ~ with_erica = true
  #speaker:Erica
  #voice:erica_thanks
  Top, dan zijn we met z'n drieën! Jij mag de kleuren kiezen.
* [Mag Dennis ook komen?]
  ~ with_erica = true
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Natuurlijk! Een tafel voor vier. Dennis tekent de voetbal, Robert de dinosaurussen.
* [Misschien.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Oké. De stoel is er als je hem wilt.
- {dennis_in_team:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Heb je Dennis vandaag op doel gezien? Hij sprong als een kikker. Een hele goede kikker.
- else:
  #speaker:Erica
  #speaker_portrait:erica_sad
  Dennis ging naar huis met zijn voetbalschoenen nog schoon. Dat is best zielig.
}
#speaker:Erica
#speaker_portrait:erica_neutral
Weet je wat ik vandaag heb geleerd? Buitengesloten worden gaat niet over langzaam zijn of van dinosaurussen houden. Het gaat erover dat niemand plek maakt.
-> END
