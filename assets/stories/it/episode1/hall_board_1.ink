// Episode 1, state 1: the notice board points to the football game; the player may cross out the unkind words.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un cartellone: "Calcio a ricreazione: possono giocare tutti!" Sotto qualcuno ha scarabocchiato "tranne i lenti".
* [Cancella "tranne i lenti".]
  ~ kindness = kindness + 1
  #speaker:empty
  Prendi una matita e lo cancelli, due volte. Adesso il cartellone dice quello che voleva dire.
* [Lascialo stare.]
  #speaker:empty
  Le parole restano sul cartellone. Chiunque passi le può leggere.
- #speaker:empty
Dennis è nell'aula di matematica. La partita sta per cominciare.
-> END
