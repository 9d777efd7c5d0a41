// Episode 1, state 1: Robert sits alone at break. Scored questions 2 and 4.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Ο Ρόμπερτ κάθεται μόνος σε ένα παγκάκι ενώ οι άλλοι παίζουν.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Α, πάλι εσύ. Ευχαριστώ για το πρωί.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Γεια. Απλώς κάθομαι εδώ. Έχει πιο πολλή ησυχία.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Στο μεσημεριανό, πού θα ήθελες να καθίσεις;
* [Κοντά στον Ρόμπερτ $img:near_robert]
* [Κοντά στην Έρικα και τον Ντένις $img:near_erica_and_dennis]
* [Μόνο με τον Τομ $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Αν κάποιος πείραζε τον Ρόμπερτ, πόσο θα τον υπερασπιζόσουν;
* [Δεν ξέρω $img:i_do_not_know]
* [Λίγο $img:a_little]
* [Πολύ $img:a_lot]
* [Τίποτα από αυτά $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
Σου αρέσουν οι δεινόσαυροι; Ζωγράφισα έναν σήμερα το πρωί.
-> END
