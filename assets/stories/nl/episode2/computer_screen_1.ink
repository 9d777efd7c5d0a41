// Episode 2, state 1: Tom's game is loading.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Het spel van Tom wordt geladen: twaalf procent... De hoed van de heks staat al op het scherm.
* [De spelregels lezen.]
  #speaker:empty
  Regel één: niemand speelt alleen. Regel twee: zie regel één.
* [Wachten tot het geladen is.]
  #speaker:empty
  Dertien procent. Dit kan nog even duren. Misschien is er eerst nog tijd voor de lunch.
- #speaker:empty
Een briefje op het toetsenbord in het handschrift van Tom: "Amira vragen naar de zwakke plek van de heks."
-> END
