// Episode 2, state 2: Robert and the recipe; whether he showed his drawings depends on the player.
VAR robert_showed = false
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_happy
  #listener_portrait:empty
  #voice:robert_thanks
  Τις έδειξα σε όλη την τάξη! Κανείς δεν γέλασε. Ο Σαμ μου ζήτησε να του ζωγραφίσω έναν τυραννόσαυρο.
- else:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  #listener_portrait:empty
  Στο τέλος δεν τις έδειξα στην τάξη. Τις έδειξα όμως στην Έρικα και την Αμίρα, κι αυτό ήταν ωραίο.
}
#speaker:Robert
#speaker_portrait:robert_happy
Ζωγράφισα έναν δεινόσαυρο για την κάρτα με τη συνταγή της Αμίρα. Γέλασε, με τον καλό τρόπο.
* [Υπάρχουν δύο είδη γέλιου;]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Φυσικά. Να γελάς μαζί με κάποιον και να γελάς με κάποιον, κοροϊδευτικά. Το πρώτο είναι ζεστό. Το δεύτερο είναι κρύο.
* [Μπορείς να ζωγραφίσεις έναν και για μένα;]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Θα σου ζωγραφίσω έναν διπλόδοκο. Έχει τον πιο μακρύ λαιμό, έτσι βλέπει όλους από ψηλά.
- #speaker:Robert
#speaker_portrait:robert_neutral
Πριν από μια εβδομάδα δεν έδειχνα σε κανέναν τις ζωγραφιές μου. Τώρα η μισή τάξη θέλει από μία. Περίεργο πώς γίνονται τα πράγματα.
-> END
