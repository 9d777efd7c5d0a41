// Episode 1, state 1: Amira watches the game.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ik voetbal niet, maar ik hou graag de score bij. Iemand zou de teams eerlijk moeten maken.
-> END
