// Episode 2, state 2: Robert and the recipe.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_thanks
Ho disegnato un dinosauro sul biglietto con la ricetta di Amira. Ha riso, ma nel modo bello.
-> END
