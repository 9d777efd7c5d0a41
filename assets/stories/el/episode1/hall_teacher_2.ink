// Episode 1, state 2: the end of the day. Ms Hale tells the player what their day changed, question 5, the end of the episode.
VAR kindness = 0
VAR helped_robert = false
VAR dennis_in_team = false
VAR told_tom = false
VAR with_erica = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Τι μέρα! Έμαθα για τα βιβλία και για το ποδόσφαιρο.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Όταν έπεσαν τα βιβλία του Ρόμπερτ, εσύ έσκυψες και τον βοήθησες. Μου το είπε στο μεσημεριανό, με ένα αληθινό χαμόγελο.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Ο Ρόμπερτ πέρασε τη μέρα σχεδόν μόνος. Αύριο, ένα «γεια» από σένα μπορεί να του φτιάξει το πρωινό.
}
{dennis_in_team:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Και ο Ντένις έπαιξε ποδόσφαιρο για πρώτη φορά φέτος. Επειδή εσύ μίλησες.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Ο Ντένις κοίταζε πάλι το παιχνίδι από την άκρη. Το ξέρω ότι είναι δύσκολο να μιλήσεις. Το επόμενο διάλειμμα είναι μια νέα ευκαιρία.
}
{told_tom:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ο Τομ ήρθε να μου πει ότι ζήτησε συγγνώμη από τον Ρόμπερτ. Είπε ότι ένας φίλος του είπε την αλήθεια.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Θα μιλήσω με τον Τομ για τα βιβλία. Ένα αστείο είναι αστείο μόνο όταν μπορούν να γελάσουν όλοι.
}
{with_erica:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Και η Έρικα λέει ότι αύριο θα ζωγραφίσεις μαζί με εκείνη και τον Ρόμπερτ. Ακούγεται για ωραίο τραπέζι.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Η Έρικα κρατάει αύριο μια θέση για τον Ρόμπερτ στο τραπέζι της ζωγραφικής. Ίσως υπάρχει χώρος και για σένα.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Σήμερα βοήθησες. Αυτό μετράει περισσότερο απ' όσο νομίζεις.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Δεν είναι πάντα εύκολο να παρέμβεις. Αύριο είναι μια καινούργια ευκαιρία.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ο καθένας μπορεί να μείνει απέξω: αυτός που τρέχει αργά, αυτός που διαβάζει ήσυχα, το καινούργιο κορίτσι. Και ο καθένας μπορεί να είναι αυτός που κάνει χώρο.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Αύριο στο μεσημεριανό, πού θα καθίσεις;
* [Κοντά στον Ρόμπερτ $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Κοντά στην Έρικα και τον Ντένις $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Μόνο με τον Τομ $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:1
#end_episode:1
#voice:teacher_thanks
Ευχαριστώ για σήμερα. Τα λέμε αύριο!
-> END
