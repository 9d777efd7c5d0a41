// Episode 1, state 2: Tom thinks it over; what the player told him earlier shows.
VAR told_tom = false
VAR dennis_in_team = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η αίθουσα υπολογιστών στο τέλος της μέρας. Ο Τομ κάθεται στον υπολογιστή της τάξης, χωρίς να παίζει τίποτα.
{told_tom:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_sad
  #voice:tom_thanks
  Ζήτησα συγγνώμη από τον Ρόμπερτ. Είχες δίκιο, δεν ήταν αστείο. Μου είπε ότι δεν πειράζει, αλλά έβλεπα ότι τον πείραξε.
- else:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Ο Ρόμπερτ δεν μίλησε σε κανέναν όλο το απόγευμα. Όλοι γέλασαν, άρα δεν πειράζει... σωστά;
}
{dennis_in_team:
  #speaker:Tom
  #speaker_portrait:tom_happy
  Και ο Ντένις έπιασε τρία σουτ! Δεν ήξερα ότι μπορεί να το κάνει αυτό.
- else:
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Κερδίσαμε εννιά με μηδέν. Για να πω την αλήθεια, ήταν λίγο βαρετό.
}
#speaker:Tom
#speaker_portrait:tom_neutral
Λες να είναι ακόμα θυμωμένος ο Ρόμπερτ αύριο;
* [Ρώτα τον εσύ αύριο.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Ναι. Θα του φέρω ένα από τα αυτοκόλλητα δεινοσαύρων μου. Του αρέσουν οι δεινόσαυροι, έτσι;
* [Ίσως, αν σταματήσεις τα αστεία.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Θα τα σταματήσω. Το υπόσχομαι. Ένας αρχηγός πρέπει να προσέχει την ομάδα του, όχι να την κοροϊδεύει.
- #speaker:Tom
#speaker_portrait:tom_neutral
Το να είσαι αρχηγός είναι πιο δύσκολο απ' όσο νόμιζα. Πρέπει να σκέφτεσαι όλους, όχι μόνο τους γρήγορους.
-> END
