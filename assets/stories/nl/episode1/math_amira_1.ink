// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ik voetbal niet, maar ik hou wel graag de score bij.
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Ik heb mijn schrift meegenomen, zoals je zei. Ik ben klaar om de teams af te tellen, een-twee, een-twee.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Iemand zou de teams eerlijk moeten maken. Tom kiest gewoon zijn vrienden.
}
* [Wil jij ook meedoen?]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Niet echt. Ik tel liever. Iedereen kan op zijn eigen manier helpen, toch?
* [Wie staat er voor?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Nog niemand. Ze maken nog ruzie over de teams.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Dennis staat weer helemaal alleen. Kijk naar zijn gezicht. Hij doet alsof het hem niets kan schelen.
- -> END
