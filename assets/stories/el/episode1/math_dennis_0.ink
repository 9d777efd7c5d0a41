// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Σήμερα έχει ποδόσφαιρο στο διάλειμμα! Ελπίζω να με διαλέξουν αυτή τη φορά.
#speaker:Dennis
#speaker_portrait:dennis_sad
Την περασμένη εβδομάδα δεν με διάλεξε κανείς. Στεκόμουν εκεί μέχρι να χτυπήσει το κουδούνι.
* [Εγώ θα σε διάλεγα.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Αλήθεια; Ευχαριστώ. Δεν είμαι γρήγορος, αλλά είμαι καλός τερματοφύλακας.
* [Ίσως αυτή τη φορά να σε διαλέξουν.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Ίσως. Αλλά ο Τομ είναι πάλι αρχηγός.
- -> END
