// Episode 2, state 2: Robert and the recipe; whether he showed his drawings depends on the player.
VAR robert_showed = false
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_happy
  #listener_portrait:empty
  #voice:robert_thanks
  Li ho fatti vedere a tutta la classe! Nessuno ha riso. Sam mi ha chiesto di disegnargli un T-rex.
- else:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  #listener_portrait:empty
  Alla fine non li ho fatti vedere alla classe. Ma li ho fatti vedere a Erica e Amira, ed è stato bello lo stesso.
}
#speaker:Robert
#speaker_portrait:robert_happy
Ho disegnato un dinosauro per la scheda della ricetta di Amira. Ha riso, in quel modo bello.
* [Ci sono due modi di ridere?]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Certo. Ridere con qualcuno e ridere di qualcuno. Il primo scalda. Il secondo gela.
* [Ne disegni uno anche per me?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Ti disegno un diplodoco. Ha il collo più lungo di tutti, così da lassù vede tutti.
- #speaker:Robert
#speaker_portrait:robert_neutral
Una settimana fa non facevo vedere i miei disegni a nessuno. Adesso mezza classe ne vuole uno. Buffo come vanno le cose.
-> END
