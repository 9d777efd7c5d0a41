// Episode 2, state 0: Dennis brought a flag.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
Έφτιαξα μια σημαία. Η μαμά μου λέει ότι έχουμε συγγενείς σε τρεις χώρες!
#speaker:Dennis
#speaker_portrait:dennis_happy
Γι' αυτό έβαλα τρία χρώματα, ένα για την καθεμία. Και μια μπάλα στη μέση, φυσικά.
-> END
