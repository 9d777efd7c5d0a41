// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Έφερα τις ζωγραφιές μου με δεινόσαυρους! Ο παππούς μου με έμαθε να τους ζωγραφίζω.
-> END
