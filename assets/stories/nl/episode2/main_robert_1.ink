// Episode 2, state 1: Robert remembers being teased and wants to look out for Amira.
VAR robert_showed = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Het hoofdlokaal ruikt naar twintig verschillende lunches. Robert zit bij de deur met zijn map op zijn knieën.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Vroeger lachten ze ook om mijn tekeningen. Het is vreselijk als iedereen naar je staart.
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Maar vanmiddag laat ik ze toch zien. Omdat jij erbij bent.
}
* [Wat hielp jou toen?]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Erica kwam de volgende dag naast me zitten en vroeg of ik een paard voor haar wilde tekenen. Ze zei er niks over. Ze was er gewoon.
  * * [Dan zijn wij er gewoon voor Amira.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Ja. Geen grote toespraken. Gewoon een stoel en een "hoi". Dat werkt.
  * * [Erica klinkt als een goede vriendin.]
    #speaker:Robert
    #speaker_portrait:robert_neutral
    Dat is ze. En dat paard was trouwens vreselijk. Ze tekent paarden als worstjes met pootjes.
* [Laten we samen op Amira letten.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Ja. Als iemand om haar lunch lacht, vraag ik om een hapje. Heel hard.
- #speaker:Robert
#speaker_portrait:robert_neutral
Kijk, Amira staat in de deuropening met haar lunchtrommel. Erica zwaait al.
-> END
