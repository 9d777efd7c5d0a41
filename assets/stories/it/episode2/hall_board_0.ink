// Episode 2, state 0: the Culture Day poster; the player can pin a flag.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un grande cartellone: "Festa delle culture! Da dove vengono le nostre famiglie?" È pieno di bandierine di carta.
* [Appunta una bandierina per la tua famiglia.]
  #speaker:empty
  Appunti la tua bandierina tra i tre colori di Dennis e l'uccellino di Amira. Stanno bene insieme.
* [Conta le bandierine.]
  #speaker:empty
  Venticinque alunni, trentuno bandierine. Alcune famiglie vengono da più di un posto.
- -> END
