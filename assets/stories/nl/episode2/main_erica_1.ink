// Episode 2, state 1: Amira's lunch, and where to sit. The main story of this state. Scored questions 2 and 4.
VAR amira_invited = false
VAR tried_food = false
VAR dennis_bread = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:Food
Amira opent een doos met gevulde druivenbladeren. Iemand trekt een vies gezicht: "Bah, wat ruikt dat?"
#speaker:empty
#speaker_portrait:amira_sad
#anime:WhereDoYouGo
Amira kijkt om zich heen met haar lunchtrommel in haar handen. Ze weet niet waar ze heen moet.
#anime:stop_anime
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:amira_sad
Arme Amira. Wat moeten we doen?
* [Amira naar je tafel wenken.]
  ~ amira_invited = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:erica_happy
  #anime:Lunch
  Mag ik echt hier zitten? Wil je er een proeven? Mijn vader maakt ze.
  #anime:stop_anime
  #speaker:Erica
  #speaker_portrait:erica_happy
  #listener_portrait:amira_happy
  #speaking:right
  Mmm, lekker citroenig! Neem je het recept mee?
  {tried_food:
    #speaker:Amira
    #speaker_portrait:amira_happy
    #listener_portrait:empty
    Je zei dat je ze wilde proeven, en dat heb je gedaan! Hier, neem de grootste.
  }
* [Afwachten wat de anderen doen.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  #listener_portrait:empty
  Nu zit ze alleen aan het eind van de tafel.
- {dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:amira_happy
  Amira! Brood van mijn moeder, voor jou. Mag ik het ruilen voor zo'n groen rolletje?
}
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Rond de tafels gaan de lunchtrommels een voor een open: brood, rijst, noedels, dumplings en één heel platgedrukte boterham.
#speaker:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Waar wil je zitten voor de rest van de lunch?
* [Bij Robert $img:near_robert]
* [Bij Erica en Dennis $img:near_erica_and_dennis]
* [Alleen bij Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Als iemand Amira zou pesten, hoeveel zou jij voor haar opkomen?
* [Ik weet het niet $img:i_do_not_know]
* [Een beetje $img:a_little]
* [Heel veel $img:a_lot]
* [Geen van deze $img:none_of_the_above]
- #speaker:Erica
#speaker_portrait:erica_happy
#state_up:2
#level_up:3
Na de lunch proberen we het spel van Tom in het computerlokaal!
-> END
