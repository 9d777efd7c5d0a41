// Episode 1, state 2: Dennis after the game; he remembers who helped, and who helped Robert.
VAR dennis_in_team = false
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ο Ντένις βγάζει τα παπούτσια του ποδοσφαίρου. Είναι γεμάτος λάσπες μέχρι τα γόνατα.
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
  Ο Ρόμπερτ λέει ότι είσαι το πιο καλό παιδί της τάξης. Μην του πεις ότι σου το είπα.
}
#speaker:Dennis
#speaker_portrait:dennis_neutral
Θέλεις να προπονηθούμε μαζί αύριο;
* [Ναι, και ας ζητήσουμε από τον Ρόμπερτ να έρθει να δει.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Καλή ιδέα. Μπορεί να είναι διαιτητής. Οι διαιτητές δεν χρειάζεται να τρέχουν.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Ξέρουμε και οι δύο πώς είναι στην άκρη. Είναι πιο ωραία όταν δεν χρειάζεται να στέκεται κανείς εκεί.
* [Ναι!]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Τέλεια. Φέρε τα πιο δυνατά σου σουτ. Θα τα πιάσω όλα.
* [Αύριο όχι.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Εντάξει. Κάποια άλλη μέρα, τότε.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Ο μπαμπάς μου λέει πάντα: οι καλύτεροι παίκτες κάνουν καλύτερους και τους άλλους. Νομίζω ότι αυτό ισχύει και για τους ανθρώπους.
-> END
