// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
I'm captain at football today. Everyone wants to be in my team!
#speaking:left
Ha ha!
-> END
