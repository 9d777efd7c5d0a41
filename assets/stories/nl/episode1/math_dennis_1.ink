// Episode 1, state 1: the football teams. The main story of this state. Dennis greets a pupil who helped Robert differently.
VAR dennis_in_team = false
VAR helped_robert = false
VAR amira_counts = false
VAR kindness = 0
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Hé, jij bent degene die Robert met zijn boeken hielp! Hij heeft het me verteld. Doe jij ook mee?
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  O, hoi. Ze kiezen de teams. Duimen maar.
}
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Oké, ik ben aanvoerder. Ik kies... Sam. En Lucy. En Marco.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
Een voor een worden de anderen gekozen. Uiteindelijk blijft alleen Dennis over.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:dennis_sad
We zitten vol. Je bent toch te langzaam, Dennis.
#speaking:left
Haha!
#speaker:Dennis
#speaker_portrait:dennis_sad
#listener_portrait:tom_neutral
Dat is niet eerlijk! Je laat me nooit meedoen!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:fighting_a_classmate
Dennis en Tom beginnen tegen elkaar te schreeuwen. Iedereen stopt met spelen.
#anime:stop_anime
#speaker:empty
Wat doe jij?
* [Dennis jouw plek in het team aanbieden.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Echt? Bedankt! Laten we na de rust wisselen, dan spelen we allebei.
* [Tom vragen om eerlijke teams te maken.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Goed, goed. We tellen af, een-twee, een-twee. Blij nu?
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Bedankt dat je het zei. Ik durf dat nooit.
* {amira_counts} [Amira roepen om de teams af te tellen.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:dennis_happy
  Een-twee, een-twee... Dennis, jij bent een twee. Twee is het blauwe team. Zo!
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  #voice:dennis_thanks
  Een team! Ik zit in een team! Ik ga op doel.
* [Weglopen.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Laat maar. Ik kijk wel gewoon. Weer.
- {dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  Het spel begint. Dennis duikt naar de bal en houdt hem tegen. Tom roept "Goed gered!" voordat hij er erg in heeft.
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  Het spel begint zonder hem. Dennis gaat op het bankje naast Robert zitten. Ze kijken samen, zonder iets te zeggen.
}
#speaker:empty
#state_up:2
#level_up:3
De bel gaat. De pauze is voorbij.
-> END
