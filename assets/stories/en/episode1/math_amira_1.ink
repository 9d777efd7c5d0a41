// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Amira sits on the steps by the field, a pencil behind her ear.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
I don't play football, but I like keeping score.
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  I brought my notebook, like you said. I'm ready to count off the teams, one-two, one-two.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Somebody should make the teams fair. Tom just picks his friends.
}
* [Do you want to play too?]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Not really. I like counting. Everyone can help in their own way, right?
  * * [You could be the referee.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    A referee with a notebook! I'd write down every time someone is left out. That's a foul too.
  * * [That's true.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Robert draws, I count, Dennis saves goals. If anyone gets the chance to.
* [Who is winning?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Nobody yet. They're still arguing about the teams.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Dennis is standing all by himself again. Look at his face. He's trying to look like he doesn't care.
- #speaker:Amira
#speaker_portrait:amira_neutral
I'll write down the score anyway. Every goal counts, even the ones nobody cheers for.
-> END
