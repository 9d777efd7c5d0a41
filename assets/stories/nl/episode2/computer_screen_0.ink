// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Op het scherm staat een wereldkaart. Kleine speldjes laten zien waar de families van de klas vandaan komen. Er zitten overal speldjes.
-> END
