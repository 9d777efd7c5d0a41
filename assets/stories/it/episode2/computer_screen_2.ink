// Episode 2, state 2: the high scores.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
La classifica del gioco di Tom ha un solo nome: "Tutta la classe, insieme."
* [Aggiungi una stellina accanto.]
  #speaker:empty
  Aggiungi una stellina. Sotto la classifica lampeggia un messaggino: "Giochi ancora? Porta un amico."
* [Spegni lo schermo.]
  #speaker:empty
  Lo schermo si spegne. Per un attimo si vede ancora la parola: "insieme".
- -> END
