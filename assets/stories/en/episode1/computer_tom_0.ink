// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
I'm captain at football today. Everyone wants to be in my team!
#speaking:left
Ha ha!
#speaker:Tom
#speaker_portrait:tom_neutral
I'll only pick the fast ones, obviously.
* [What about Dennis?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Dennis? He runs like a penguin!
* [Everyone should get a turn.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Hmm. That's what Ms Hale always says.
- -> END
