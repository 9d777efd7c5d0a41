// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Vandaag voetbal in de pauze! Ik hoop dat ik deze keer gekozen word.
-> END
