// Episode 1, state 1: the football teams. The main story of this state.
VAR dennis_in_team = false
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Oké, ik ben aanvoerder. Ik kies... Sam. En Lucy. En Marco.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
Eén voor één worden de anderen gekozen. Op het eind staat alleen Dennis er nog.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:dennis_sad
We zijn vol. Je bent toch te traag, Dennis.
#speaking:left
Ha ha!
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
* [Geef Dennis jouw plek in het team.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Echt? Dank je! We wisselen na de rust, dan spelen we allebei.
* [Vraag Tom om eerlijke teams te maken.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Goed, goed. We tellen af, één-twee, één-twee. Blij nu?
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Bedankt dat je het zei. Ik durf dat nooit.
* [Loop weg.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Laat maar. Ik kijk wel. Weer.
- #speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#state_up:2
#level_up:3
De bel gaat. De pauze is voorbij.
-> END
