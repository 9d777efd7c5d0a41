// Episode 2, state 2: Erica's clapping game, mixed with Amira's.
VAR amira_invited = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Amira already knows my clapping game, but with different words! We're mixing both versions.
{amira_invited:
  #speaker:Erica
  #speaker_portrait:erica_happy
  She says she'd never have told me if you hadn't waved her over at lunch.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  I only found out by accident, when I heard her humming it alone in the corridor.
}
* [Can I join in?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Yes! With three it's even better. Amira's part goes clap, snap, clap. Ready?
* [What do the words mean?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Hers are about a bird that flies over the sea. Mine are about a cat who steals cheese. Together they make no sense at all, and that's the fun.
- #speaker:Erica
#speaker_portrait:erica_happy
Tomorrow we're teaching the new version to the whole class. Even Tom. Especially Tom.
-> END
