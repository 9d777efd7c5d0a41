// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Oggi all'intervallo c'è calcio! Spero che questa volta mi scelgano.
-> END
