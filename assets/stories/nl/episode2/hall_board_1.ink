// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
De lunchlijst: brood van de moeder van Dennis, een klapspel van Erica en "Amira: een verrassing!"
-> END
