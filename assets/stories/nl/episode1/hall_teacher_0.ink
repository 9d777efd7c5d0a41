// Episode 1, state 0: Ms Hale starts the week and asks the player to look out for Robert.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Goedemorgen! Een nieuwe week op de Larkmoorschool.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Robert had het vrijdag moeilijk. Wil jij vandaag een beetje op hem letten?
* [Natuurlijk.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Dank je wel. Hij zit in het hoofdlokaal, bij het raam.
* [Wat is er gebeurd?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Een paar anderen lachten hem uit toen hij hardop voorlas. Hij werd knalrood en zei de hele middag niets meer.
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Misschien vertelt hij je zelf meer. Hij zit in het hoofdlokaal.
* [Waarom ik?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Omdat een klasgenoot dingen kan die een juf niet kan. Een glimlach van jou telt meer dan tien van mij.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
En vandaag is er voetbal in de pauze. Sommige kinderen staan altijd aan de kant te kijken.
* [Wie kijkt er altijd?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Meestal Dennis. Hij heeft de mooiste voetbalschoenen van de klas en mag ze bijna nooit gebruiken.
* [Ik hou van voetbal!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Dan weet je hoe fijn het is om gekozen te worden. Denk daar in de pauze maar aan.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
O, en Erica begint een tekenclub. Ze zoekt nog leden, dus vraag het haar maar.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Tot zo in de klas!
-> END
