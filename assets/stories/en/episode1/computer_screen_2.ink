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
* [Write a reply.]
  #speaker:empty
  You type: "On my way!" A little dinosaur pops up on the screen and waves. Robert must have made it.
* [Log off.]
  #speaker:empty
  The screen says: "See you tomorrow. Be kind." It says that every day.
- -> END
