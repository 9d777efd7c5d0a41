// Episode 2, state 2: Amira after lunch; how her day ended depends on the player.
VAR amira_invited = false
VAR tried_food = false
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Today started badly, but it didn't end badly.
{amira_invited:
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  When you waved me over, I almost cried. The good kind of crying. Thank you for being kind.
- else:
  #speaker:Amira
  #speaker_portrait:amira_neutral
  At lunch I sat at the end of the table. Then Robert came and asked for a bite. Loudly. Everyone laughed, but with us.
}
{tried_food:
  #speaker:Amira
  #speaker_portrait:amira_happy
  And the box is empty! My dad will be so proud. I'm telling him you had two.
}
#speaker:Amira
#speaker_portrait:amira_neutral
Even Tom came to our table after lunch. He asked what the bird on my sleeve means. Nobody has ever asked me that.
#speaker:Amira
#speaker_portrait:amira_neutral
Next Culture Day I want to bring my grandmother. Do you think the class would like that?
* [Yes! She can tell us about the dress.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  She'd love that. She tells the story of the bird on the sleeve better than anyone.
* [Will she bring food?]
  #speaker:Amira
  #speaker_portrait:amira_happy
  #speaking:left
  Ha! She'll bring enough for the whole school. Nobody leaves my grandmother's table hungry.
- #speaker:Amira
#speaker_portrait:amira_happy
I'm going to draw the bird from my sleeve for the notice board. So everyone can see what it looks like up close.
-> END
