// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Football at break today! I hope I get picked this time.
-> END
