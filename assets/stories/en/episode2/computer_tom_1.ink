// Episode 2, state 1: Tom is still coding.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Almost finished! The witch just needs a spell.
#speaking:left
I'm eating at my computer. Don't tell Ms Hale.
-> END
