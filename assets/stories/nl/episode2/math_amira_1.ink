// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ik hoop dat niemand mijn eten uitlacht. Vorig jaar gebeurde dat wel.
-> END
