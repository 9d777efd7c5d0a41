// Episode 2, state 2: Robert and the recipe.
#speaker:Robert
#speaker_portrait:robert_happy
#listener_portrait:empty
#voice:robert_thanks
Ζωγράφισα έναν δεινόσαυρο στην κάρτα με τη συνταγή της Αμίρα. Γέλασε, με τον καλό τρόπο.
-> END
