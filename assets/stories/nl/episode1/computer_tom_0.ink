// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Ik ben vandaag aanvoerder bij het voetbal. Iedereen wil in mijn team!
#speaking:left
Ha ha!
#speaker:Tom
#speaker_portrait:tom_neutral
Ik kies natuurlijk alleen de snelle kinderen.
* [En Dennis dan?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Dennis? Die rent als een pinguïn!
* [Iedereen moet een beurt krijgen.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Hmm. Dat zegt juf Hale ook altijd.
- -> END
