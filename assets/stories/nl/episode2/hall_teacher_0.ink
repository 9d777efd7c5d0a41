// Episode 2, state 0: Culture Day begins; Ms Hale tells the player that Amira is nervous.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Welkom op de Cultuurdag! Iedereen heeft iets van thuis meegenomen: een liedje, een spel, een gerecht of kleren.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Amira laat vandaag iets van haar familie zien. Ze is een beetje zenuwachtig. Ze is in het rekenlokaal.
* [Waarom is ze zenuwachtig?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Vorig jaar vroegen sommige kinderen haar steeds weer waar ze "echt" vandaan komt. Ze is hier geboren, net als jij.
* [Wat hebt u meegenomen, juf?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  De oude vissershoed van mijn opa! Hij ruikt nog een beetje naar de zee. Elke familie heeft zijn eigen verhalen.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Let jij een beetje op hoe de ochtend van Amira gaat?
* [Ja, ik ga naar haar toe.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Dank je. Soms zegt alleen al in de buurt staan tegen iemand dat hij niet alleen is.
* [Wat moet ik doen als iemand grappen maakt?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Je hoeft geen toespraak te houden. "Dat is niet grappig" is genoeg. Of ga naast haar staan.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Vandaag luisteren we naar elkaars verhalen. Ook naar de verhalen die eerst nieuw of vreemd klinken.
-> END
