// Episode 2, state 1: Tom is still coding and wants to eat at his computer.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Bijna klaar! De heks heeft alleen nog een spreuk nodig.
#speaking:left
Ik eet achter mijn computer. Niet tegen juf Hale zeggen.
* [Kom met iedereen eten.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Met iedereen? Oké... als Amira die citroendingen heeft. Erica zegt dat ze heel lekker zijn.
* [Welke spreuk gaat ze gebruiken?]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Een spreuk waardoor iedereen elkaar negeert. De ergste spreuk die er bestaat, als je het mij vraagt.
- -> END
