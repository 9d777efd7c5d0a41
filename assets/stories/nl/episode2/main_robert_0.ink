// Episode 2, state 0: Robert brought his drawings and is scared to show them; the player can stand with him.
VAR robert_showed = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Ik heb mijn dinosaurustekeningen meegenomen! Mijn opa heeft me geleerd hoe je ze tekent.
* [Mag ik er een zien?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Dit is een stegosaurus. De platen op zijn rug vind ik het mooist.
* [Ga je ze aan de hele klas laten zien?]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Ik ben een beetje bang. Maar Erica zei dat ze naast me komt staan.
- #speaker:Robert
#speaker_portrait:robert_half_sad
De vorige keer lachte er iemand. Wat als het weer gebeurt, net als met de jurk van Amira?
* [Ik kom ook naast je staan.]
  ~ robert_showed = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Dan zijn jullie met z'n tweeën. Twee is veel. Oké, ik doe het vanmiddag!
* [Het hoeft niet als je niet wilt.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Dat is waar. Misschien laat ik ze voorlopig alleen aan jou en Erica zien.
- #speaker:Robert
#speaker_portrait:robert_neutral
Ik stop de tekeningen voorlopig terug in mijn map. De stegosaurus bovenop. Hij is de dapperste.
-> END
