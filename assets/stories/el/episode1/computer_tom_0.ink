// Episode 1, state 0: Tom shows off.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Σήμερα είμαι αρχηγός στο ποδόσφαιρο. Όλοι θέλουν να είναι στην ομάδα μου!
#speaking:left
Χα χα!
-> END
