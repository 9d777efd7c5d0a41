// Episode 2, state 2: the witch game. Everyone together defeats the witch who makes people ignore each other.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
De hele klas staat rond de computer gepropt. Amira en Robert staan vooraan. Dennis staat op een stoel.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Het spel is klaar! Druk op start.
#speaker:empty
#speaker_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
Op het scherm verschijnt een heks. Door haar spreuk draaien de kinderen in het spel elkaar de rug toe.
#speaker:Tom
#speaker_portrait:tom_neutral
Om de spreuk te breken moet elke speler iemand helpen. Niemand kan alleen winnen.
* [Amira en Robert vragen om met je mee te spelen.]
  ~ kindness = kindness + 1
  #anime:witch_win
  #speaker:empty
  De kinderen op het scherm draaien zich om en pakken elkaars hand. De heks verdwijnt in een wolk van sterren!
* [Alleen proberen te spelen.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Zie je? De spreuk is te sterk voor één speler. Laten we de anderen vragen.
  #anime:witch_win
  #speaker:empty
  Samen breekt de klas de spreuk. De heks verdwijnt in een wolk van sterren!
- #anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Het is gelukt! Weet je wat? Ik ga sorry zeggen tegen Amira voor die gordijngrap.
#speaker:Tom
#speaker_portrait:tom_neutral
Juf Hale wacht in de hal.
-> END
