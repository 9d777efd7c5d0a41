// Episode 1, state 1: the football teams. The main story of this state. Dennis greets a pupil who helped Robert differently.
VAR dennis_in_team = false
VAR helped_robert = false
VAR amira_counts = false
VAR kindness = 0
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Hey, you're the one who helped Robert with his books! He told me. Are you playing too?
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  Oh, hi. They're picking teams. Fingers crossed.
}
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:dennis_neutral
#anime:Leader
Right, I'm captain. I pick... Sam. And Lucy. And Marco.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:classmate_remains_out_of_teams
One by one the others are picked. In the end only Dennis is left.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:dennis_sad
We're full. You're too slow anyway, Dennis.
#speaking:left
Ha ha!
#speaker:Dennis
#speaker_portrait:dennis_sad
#listener_portrait:tom_neutral
That's not fair! You never let me play!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:fighting_a_classmate
Dennis and Tom start shouting at each other. Everyone stops playing.
#anime:stop_anime
#speaker:empty
What will you do?
* [Offer Dennis your place in the team.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Really? Thanks! Let's swap after half time, then we both play.
* [Ask Tom to make fair teams.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Fine, fine. We'll count off, one-two, one-two. Happy now?
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Thanks for saying it. I never dare to.
* {amira_counts} [Call Amira over to count off the teams.]
  ~ dennis_in_team = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:dennis_happy
  One-two, one-two... Dennis, you're a two. Two is the blue team. There!
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  #voice:dennis_thanks
  A team! I'm in a team! I'll go in goal.
* [Walk away.]
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Forget it. I'll just watch. Again.
- {dennis_in_team:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  The game starts. Dennis dives for the ball and stops it. Tom shouts "Good save!" before he can stop himself.
- else:
  #speaker:empty
  #speaker_portrait:empty
  #listener_portrait:empty
  The game starts without him. Dennis sits down on the bench next to Robert. They watch together without a word.
}
#speaker:empty
#state_up:2
#level_up:3
The bell rings. Break is over.
-> END
