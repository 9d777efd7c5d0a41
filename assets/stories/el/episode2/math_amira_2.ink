// Episode 2, state 2: Amira after lunch; how her day ended depends on the player.
VAR amira_invited = false
VAR tried_food = false
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Η μέρα ξεκίνησε άσχημα, αλλά δεν τελείωσε άσχημα.
{amira_invited:
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Όταν μου έκανες νόημα να έρθω, παραλίγο να κλάψω. Με τον καλό τρόπο. Ευχαριστώ για την καλοσύνη σου.
- else:
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Στο μεσημεριανό καθόμουν στην άκρη του τραπεζιού. Μετά ήρθε ο Ρόμπερτ και ζήτησε μια μπουκιά. Δυνατά. Γέλασαν όλοι, αλλά μαζί μας.
}
{tried_food:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Και το κουτί άδειασε! Ο μπαμπάς μου θα είναι τόσο περήφανος. Θα του πω ότι έφαγες δύο.
}
#speaker:Amira
#speaker_portrait:amira_neutral
Μετά το φαγητό ήρθε στο τραπέζι μας ακόμα και ο Τομ. Με ρώτησε τι σημαίνει το πουλί στο μανίκι μου. Κανείς δεν με είχε ρωτήσει ποτέ αυτό.
#speaker:Amira
#speaker_portrait:amira_neutral
Στην επόμενη Ημέρα Πολιτισμού θέλω να φέρω τη γιαγιά μου. Λες να αρέσει αυτό στην τάξη;
* [Ναι! Μπορεί να μας πει για το φόρεμα.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Θα της άρεσε πολύ. Κανείς δεν λέει την ιστορία του πουλιού στο μανίκι καλύτερα από εκείνη.
* [Θα φέρει φαγητό;]
  #speaker:Amira
  #speaker_portrait:amira_happy
  #speaking:left
  Χα! Θα φέρει για όλο το σχολείο. Κανείς δεν φεύγει νηστικός από το τραπέζι της γιαγιάς μου.
- #speaker:Amira
#speaker_portrait:amira_happy
Θα ζωγραφίσω το πουλί από το μανίκι μου για τον πίνακα ανακοινώσεων. Για να δουν όλοι πώς είναι από κοντά.
-> END
