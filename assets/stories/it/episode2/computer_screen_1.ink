// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il gioco di Tom si sta caricando: dodici per cento... Il cappello della strega è già sullo schermo.
-> END
