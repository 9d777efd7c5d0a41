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
- #speaker:Tom
#speaker_portrait:tom_neutral
De heks heeft een zwakke plek nodig, en ik kan er geen bedenken. Amira is goed in getallen. Denk je dat ze me wil helpen?
* [Vraag het haar. En zeg eerst sorry voor die gordijngrap.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Ja... dat is eerlijk. Ik doe het bij de lunch. Eerst sorry, dan de heks.
* [Iedereen is ergens goed in.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Dat kan de zwakke plek zijn! De heks kan er niet tegen als iedereen ergens anders goed in is.
- #speaker:Tom
#speaker_portrait:tom_neutral
Kom vanmiddag terug. Dan is het spel klaar, en je hebt vrienden nodig om te winnen.
-> END
