// Episode 1, state 2: the class computer sends the player to Ms Hale.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  The football score is on the screen: "Fair teams: 4, fair teams: 4. Goal of the day: Dennis!"
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  #speaker:empty
  The football score is on the screen: "Team Tom: 9, the others: 0."
}
#speaker:empty
A new message from Ms Hale: "Before you go home, come and see me in the Hall."
-> END
