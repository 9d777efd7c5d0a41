// Episode 2, state 1: Dennis shares bread.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
Mijn moeder heeft brood gebakken voor iedereen. Er is ook genoeg voor Amira, als ze wil.
-> END
