// Episode 1, state 0: Tom is captain today and only wants the fast ones.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Ik ben vandaag aanvoerder bij het voetbal. Iedereen wil in mijn team!
#speaking:left
Haha!
#speaker:Tom
#speaker_portrait:tom_neutral
Ik kies natuurlijk alleen de snelle. Ik wil winnen.
* [En Dennis dan?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Dennis? Die rent als een pinguïn!
  * * [Maar hij is wel een goede keeper.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    O ja? Ik heb hem nog nooit op doel gezien. Niemand zet hem daar ooit neer.
  * * [Dat is niet aardig om te zeggen.]
    #speaker:Tom
    #speaker_portrait:tom_sad
    Oké, oké. Het was maar een grapje. Hij hoeft het niet te horen.
* [Iedereen moet een beurt krijgen.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Hm. Dat zegt juf Hale ook altijd. Maar dan verliezen we.
* [Niets zeggen.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Zie je wel? Je bent het met me eens.
- #speaker:Tom
#speaker_portrait:tom_sad
De vorige keer dat we verloren, lachte mijn broer me de hele avond uit. Dat wil ik niet nog eens.
* [Dus jij weet hoe het voelt om uitgelachen te worden.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  ...Ja. Dat weet ik. Hm. Ik denk nog even na over de teams.
* [Winnen is niet alles.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Zegt iemand die nooit tegen mijn broer hoeft te spelen!
- #speaker:Tom
#speaker_portrait:tom_neutral
Hoe dan ook, tot in de pauze.
-> END
