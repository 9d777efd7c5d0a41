// Episode 1, state 1: Ms Hale at break; she noticed what the player did in the morning.
VAR helped_robert = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Είναι διάλειμμα. Το ποδόσφαιρο θα αρχίσει σε λίγο δίπλα στην τάξη των μαθηματικών.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Σε είδα που βοήθησες τον Ρόμπερτ με τα βιβλία του σήμερα το πρωί. Μετά από αυτό κάθισε λίγο πιο ίσια.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Ο Ρόμπερτ κάθεται πάλι μόνος του. Λέει ότι του αρέσει η ησυχία, αλλά δεν είμαι τόσο σίγουρη.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Κάθε φορά μένουν έξω τα ίδια παιδιά. Αναρωτιέμαι αν σήμερα κάποιος θα το αλλάξει αυτό.
* [Θα πάω να δω.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ωραία. Μερικές φορές αρκεί ένας άνθρωπος.
* [Δεν μπορείτε εσείς να τους βάλετε να κάνουν δίκαιες ομάδες;]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Θα μπορούσα. Όμως όταν το λέει ένας συμμαθητής, ακούνε πραγματικά. Δοκίμασέ το, κι εγώ θα είμαι εδώ δίπλα.
* [Δεν είναι δική μου δουλειά.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Ίσως. Πώς θα ένιωθες όμως αν ήσουν εσύ το παιδί που μένει εκεί όρθιο;
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Α, και ο Τομ ήθελε να δείξει κάτι στους άλλους στην αίθουσα υπολογιστών. Ελπίζω να μην είναι καμιά ανοησία.
-> END
