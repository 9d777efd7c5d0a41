// Episode 2, state 0: Robert brought his drawings and is scared to show them; the player can stand with him.
VAR robert_showed = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_hello
Ho portato i miei disegni di dinosauri! Me li ha insegnati a disegnare il nonno.
* [Posso vederne uno?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Questo è uno stegosauro. Le placche sulla schiena sono la mia parte preferita.
* [Le farai vedere a tutta la classe?]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Ho un po' paura. Ma Erica ha detto che starà accanto a me.
- #speaker:Robert
#speaker_portrait:robert_half_sad
L'ultima volta qualcuno ha riso. E se succede di nuovo, come con il vestito di Amira?
* [Starò accanto a te anch'io.]
  ~ robert_showed = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Allora siete in due. Due sono tanti. Va bene, lo faccio oggi pomeriggio!
* [Non devi farlo, se non vuoi.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  È vero. Magari per ora li faccio vedere solo a te e a Erica.
- #speaker:Robert
#speaker_portrait:robert_neutral
Per ora rimetto i disegni nella cartellina. Lo stegosauro va sopra. È il più coraggioso.
-> END
