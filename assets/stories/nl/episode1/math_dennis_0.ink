// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Vandaag voetbal in de pauze! Ik hoop dat ik deze keer gekozen word.
#speaker:Dennis
#speaker_portrait:dennis_sad
Vorige week koos niemand mij. Ik stond daar gewoon tot de bel ging.
* [Ik zou jou kiezen.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Echt? Dank je. Ik ben niet snel, maar ik ben een goede keeper.
* [Misschien word je deze keer wel gekozen.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Misschien. Maar Tom is weer aanvoerder.
- -> END
