// Episode 2, state 0: Robert brought his drawings.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Ho portato i miei disegni di dinosauri! Me li ha insegnati a disegnare il nonno.
* [Posso vederne uno?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Questo è uno stegosauro. Le placche sulla schiena sono la parte che preferisco.
* [Li farai vedere a tutta la classe?]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Ho un po' paura. Ma Erica ha detto che starà vicino a me.
- -> END
