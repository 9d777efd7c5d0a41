// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
La lista del pranzo: il pane della mamma di Dennis, un gioco di battimani di Erica e "Amira: una sorpresa!"
-> END
