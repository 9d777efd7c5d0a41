// Episode 1, state 2: Dennis after the game; he remembers who helped, and who helped Robert.
VAR dennis_in_team = false
VAR helped_robert = false
{dennis_in_team:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Έπιασα τρία σουτ! Μετά από αυτό κανείς δεν είπε ότι είμαι αργός.
- else:
  #listener_portrait:empty
  #speaker:Dennis
  #speaker_portrait:dennis_sad
  Ίσως την επόμενη φορά κάποιος να με υπερασπιστεί.
}
{helped_robert:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Ο Ρόμπερτ λέει ότι είσαι ο πιο καλός της τάξης. Μην του πεις ότι σου το είπα.
}
#speaker:Dennis
#speaker_portrait:dennis_neutral
Θέλεις να προπονηθούμε μαζί αύριο;
* [Ναι, και ας ζητήσουμε από τον Ρόμπερτ να έρθει να δει.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Καλή ιδέα. Μπορεί να είναι διαιτητής. Οι διαιτητές δεν χρειάζεται να τρέχουν.
* [Ναι!]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Τέλεια. Φέρε τα πιο δυνατά σου σουτ. Θα τα πιάσω όλα.
* [Αύριο όχι.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Εντάξει. Κάποια άλλη μέρα, τότε.
- -> END
