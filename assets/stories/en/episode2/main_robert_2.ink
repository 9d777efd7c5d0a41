// Episode 2, state 2: Robert and the recipe.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_thanks
I drew a dinosaur for Amira's recipe card. She laughed, the nice kind of laughing.
-> END
