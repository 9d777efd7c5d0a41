// Episode 2, state 2: Robert and the recipe; whether he showed his drawings depends on the player.
VAR robert_showed = false
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_happy
  #listener_portrait:empty
  #voice:robert_thanks
  Ik heb ze aan de hele klas laten zien! Niemand lachte. Sam vroeg of ik een T-rex voor hem wil tekenen.
- else:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  #listener_portrait:empty
  Uiteindelijk heb ik ze niet aan de klas laten zien. Maar wel aan Erica en Amira, en dat was ook fijn.
}
#speaker:Robert
#speaker_portrait:robert_happy
Ik heb een dinosaurus getekend voor het receptkaartje van Amira. Ze lachte, op de fijne manier.
* [Zijn er twee soorten lachen?]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Tuurlijk. Lachen met iemand en lachen om iemand. Het eerste voelt warm. Het tweede voelt koud.
* [Kun je er ook een voor mij tekenen?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Ik teken een diplodocus voor je. Die heeft de langste nek, dus hij kan iedereen zien van daarboven.
- #speaker:Robert
#speaker_portrait:robert_neutral
Een week geleden liet ik niemand mijn tekeningen zien. Nu wil de halve klas er een. Grappig hoe dat gaat.
-> END
