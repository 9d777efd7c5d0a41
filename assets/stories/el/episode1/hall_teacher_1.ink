// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Είναι διάλειμμα. Το ποδόσφαιρο ξεκινάει σε λίγο κοντά στην τάξη μαθηματικών.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Κάθε φορά τα ίδια παιδιά μένουν απ' έξω. Αναρωτιέμαι αν θα το αλλάξει κάποιος σήμερα.
* [Θα πάω να δω.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ωραία. Μερικές φορές αρκεί ένας άνθρωπος.
* [Δεν είναι δική μου δουλειά.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Ίσως. Αλλά πώς θα ένιωθες αν έμενες εσύ στην άκρη;
- -> END
