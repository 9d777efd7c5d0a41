// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
Ik heb sorry gezegd tegen Robert. Ik dacht niet dat hij weg zou lopen. Ik ga proberen een betere aanvoerder te zijn.
#speaker:Tom
#speaker_portrait:tom_neutral
Denk je dat hij het me vergeeft?
* [Vraag het hem morgen zelf.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Ja. Ik neem een van mijn dinosaurusstickers voor hem mee.
* [Misschien, als je stopt met de grapjes.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Dat doe ik. Beloofd.
- -> END
