// Episode 2, state 1: Dennis shares bread.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
Mijn moeder heeft brood gebakken voor iedereen. Er is ook genoeg voor Amira, als ze wil.
#speaker:Dennis
#speaker_portrait:dennis_neutral
Ik weet hoe het voelt als mensen je uitlachen. Ik laat ze dat niet bij haar doen.
-> END
