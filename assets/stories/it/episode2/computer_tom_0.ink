// Episode 2, state 0: Tom builds the class game, and repeats a joke about Amira's dress.
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
Stiamo costruendo un gioco su una strega per oggi pomeriggio. Vedrai.
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Hai visto il vestito di Amira? Qualcuno ha detto che sembra una tenda. Ah!
* [Era il vestito di sua nonna.]
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  Oh. Non lo sapevo. Mia nonna ha un cappello che mettiamo solo ai matrimoni. Mi darebbe fastidio se qualcuno ci ridesse sopra.
  * * [Allora non ripetere lo scherzo.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Va bene. Non lo ripeto. E se lo dice qualcun altro, gli racconto del cappello di mia nonna.
  * * [Potresti raccontare ad Amira del cappello.]
    #speaker:Tom
    #speaker_portrait:tom_happy
    Magari! Ha una piuma lunga come il mio braccio. Le piacerebbe.
* [Ridi anche tu.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Visto? Fa ridere.
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Anche se... sembrava davvero giù. Forse fa ridere solo noi.
- #speaker:Tom
#speaker_portrait:tom_neutral
Comunque. Il gioco. Possono giocare tutti? È proprio questo il trucco. Lo vedrai oggi pomeriggio.
-> END
