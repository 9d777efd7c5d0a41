// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Ik ben vandaag aanvoerder bij het voetbal. Iedereen wil in mijn team!
#speaking:left
Ha ha!
-> END
