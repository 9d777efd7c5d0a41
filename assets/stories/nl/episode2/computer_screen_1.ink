// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Het spel van Tom wordt geladen: twaalf procent... De hoed van de heks staat al op het scherm.
-> END
