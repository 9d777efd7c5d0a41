// Episode 1, state 0: Dennis looks forward to football and fears being left out again.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Vandaag voetbal in de pauze! Ik hoop dat ik deze keer gekozen word.
#speaker:Dennis
#speaker_portrait:dennis_sad
Vorige week koos niemand mij. Ik stond daar maar tot de bel ging.
* [Ik zou jou kiezen.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Echt? Bedankt. Ik ben niet snel, maar ik ben wel een goede keeper.
* [Misschien word je deze keer gekozen.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Misschien. Maar Tom is weer aanvoerder.
* [Waarom wil je nog steeds meedoen?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Omdat ik het geweldig vind. Mijn vader en ik voetballen elke zondag in het park. Alleen hier mag ik nooit meedoen.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Ik heb mijn voetbalschoenen al aan. Voor het geval dat.
#speaker:Dennis
#speaker_portrait:dennis_sad
Als niemand mij kiest, ga ik bij Robert op het bankje zitten. Dan worden we tenminste samen buitengesloten.
-> END
