// Episode 1, state 0: Amira is counting.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Σσς, μετράω τις καρέκλες για την κυρία Χέιλ. Είκοσι τρεις, είκοσι τέσσερις...
#speaker:Amira
#speaker_portrait:amira_happy
Είκοσι πέντε! Μία καρέκλα για τον καθένα, για να μη μείνει κανείς όρθιος.
-> END
