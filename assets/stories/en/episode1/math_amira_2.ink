// Episode 1, state 2: Amira kept the score; the game was fair or it was not.
VAR dennis_in_team = false
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
I wrote down every goal.
{dennis_in_team:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Final score: four to four. A fair game in the end! And Dennis stopped a penalty.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Final score: nine to nothing. That's not a game, that's a list.
}
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Tom says I can count off the teams every break now. My notebook has a new job!
}
#speaker:Amira
#speaker_portrait:amira_neutral
What should I write at the bottom of the page?
* ["Everyone played."]
  #speaker:Amira
  #speaker_portrait:amira_happy
  I'll write it big. And next time I want it to be true for the whole class.
* ["Next time: fair teams."]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Good idea. A reminder for Tom. I'll underline it twice.
- #speaker:Amira
#speaker_portrait:amira_happy
See you tomorrow. I'll count you in.
-> END
