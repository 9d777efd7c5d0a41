// Episode 1, state 0: Dennis looks forward to football and fears being left out again.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Σήμερα έχει ποδόσφαιρο στο διάλειμμα! Ελπίζω αυτή τη φορά να με διαλέξουν.
#speaker:Dennis
#speaker_portrait:dennis_sad
Την περασμένη εβδομάδα δεν με διάλεξε κανείς. Απλώς στεκόμουν εκεί μέχρι να χτυπήσει το κουδούνι.
* [Εγώ θα σε διάλεγα.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Αλήθεια; Ευχαριστώ. Δεν είμαι γρήγορος, αλλά είμαι καλός τερματοφύλακας.
* [Ίσως αυτή τη φορά σε διαλέξουν.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Ίσως. Όμως ο Τομ είναι πάλι αρχηγός.
* [Γιατί θέλεις ακόμα να παίξεις;]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Γιατί μου αρέσει πολύ. Ο μπαμπάς μου κι εγώ παίζουμε στο πάρκο κάθε Κυριακή. Απλώς εδώ δεν παίζω ποτέ.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Έχω ήδη φορέσει τα παπούτσια μου. Για κάθε ενδεχόμενο.
#speaker:Dennis
#speaker_portrait:dennis_sad
Αν δεν με διαλέξει κανείς, θα καθίσω με τον Ρόμπερτ στο παγκάκι. Τουλάχιστον θα μείνουμε έξω μαζί.
-> END
