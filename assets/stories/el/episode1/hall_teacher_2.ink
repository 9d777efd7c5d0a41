// Episode 1, state 2: the end of the day, question 5 and the end of the episode.
VAR kindness = 0
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Τι μέρα! Έμαθα για τα βιβλία και για το ποδόσφαιρο.
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Και έμαθα ότι βοήθησες. Αυτό μετράει περισσότερο απ' όσο νομίζεις.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Δεν είναι πάντα εύκολο να παρέμβεις. Αύριο είναι μια νέα ευκαιρία.
}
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
