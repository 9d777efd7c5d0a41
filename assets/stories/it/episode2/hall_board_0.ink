// Episode 2, state 0: the Culture Day poster.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un grande cartellone: "La festa delle culture! Da dove vengono le nostre famiglie?" È pieno di bandierine di carta.
-> END
