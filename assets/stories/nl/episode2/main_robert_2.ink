// Episode 2, state 2: Robert and the recipe.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_thanks
Ik heb een dinosaurus getekend op het receptkaartje van Amira. Ze moest lachen, op de leuke manier.
-> END
