// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Amira zit op de trap bij het veld, met een potlood achter haar oor.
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
  * * [Jij zou scheidsrechter kunnen zijn.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Een scheidsrechter met een schrift! Ik zou elke keer opschrijven als iemand wordt buitengesloten. Dat is ook een overtreding.
  * * [Dat is waar.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Robert tekent, ik tel, Dennis houdt ballen tegen. Als iemand hem de kans geeft.
* [Wie staat er voor?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Nog niemand. Ze maken nog ruzie over de teams.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Dennis staat weer helemaal alleen. Kijk naar zijn gezicht. Hij doet alsof het hem niets kan schelen.
- #speaker:Amira
#speaker_portrait:amira_neutral
Ik schrijf de score toch op. Elk doelpunt telt, ook die waar niemand voor juicht.
-> END
