// Episode 2, state 2: Dennis plays Tom's game; the bread swap, if it happened.
VAR dennis_bread = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ο Ντένις βγαίνει από την αίθουσα υπολογιστών με τα χέρια ψηλά, σαν να έβαλε μόλις γκολ.
{dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:empty
  Αντάλλαξα το ψωμί της μαμάς μου με δύο ντολμαδάκια της Αμίρα. Η καλύτερη ανταλλαγή όλων των εποχών.
- else:
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  #listener_portrait:empty
  Έμεινε λίγο ψωμί ακόμα. Η Αμίρα δεν πήρε. Ίσως δεν τόλμησε να ζητήσει.
}
#speaker:Dennis
#speaker_portrait:dennis_happy
#voice:dennis_thanks
Το παιχνίδι του Τομ είναι τέλειο. Μπορείς να κερδίσεις μόνο αν βοηθήσουν όλοι στην τάξη.
* [Όπως στο ποδόσφαιρο.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Ακριβώς! Μια ομάδα που αφήνει κάποιον στην άκρη είναι μισή ομάδα.
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Την περασμένη εβδομάδα ήμουν εγώ στην άκρη. Σήμερα φρόντισα να μην είναι η Αμίρα. Αυτό ήταν καλύτερο κι από γκολ.
* [Ποιος σε βοήθησε στο παιχνίδι;]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Η Αμίρα. Ήταν η μόνη που ήξερε το αδύνατο σημείο της μάγισσας. Μετράει τα πάντα, ακόμα και μάγισσες.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Την άλλη εβδομάδα έχει πάλι ποδόσφαιρο. Αυτή τη φορά η Αμίρα θα μετρήσει τις ομάδες. Έχει ήδη έτοιμο ένα τετράδιο.
-> END
