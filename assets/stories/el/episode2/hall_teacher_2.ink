// Episode 2, state 2: the end of Culture Day. Ms Hale tells the player what their day changed, questions 5 and 7, the end of the episode.
VAR kindness = 0
VAR amira_invited = false
VAR stood_by_amira = false
VAR robert_showed = false
VAR tried_food = false
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Τι Ημέρα Πολιτισμού! Μάθαμε για τις οικογένειες των άλλων, και ο ένας για τον άλλον.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Όταν οι άλλοι γελούσαν με το φόρεμα της Αμίρα, εσύ δεν γέλασες μαζί τους. Το πρόσεξε. Κι εγώ το πρόσεξα.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Σήμερα το πρωί κάποια αστεία για το φόρεμα της Αμίρα ξεπέρασαν τα όρια. Την επόμενη φορά, μία φωνή που λέει «σταματήστε» μπορεί να φτάνει.
}
{amira_invited:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Η Αμίρα μου είπε ότι της ζήτησες να καθίσει μαζί σου. Χάρηκε τόσο πολύ.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Είναι δύσκολο να είσαι καινούργιος σε ένα τραπέζι. Ένα μικρό νεύμα μπορεί να αλλάξει όλη τη μέρα.
}
{tried_food:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Και δοκίμασες τα ντολμαδάκια του μπαμπά της. Η Αμίρα λέει ότι κανείς πριν από σένα δεν είχε ζητήσει ποτέ δεύτερο.
}
{robert_showed:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ο Ρόμπερτ έδειξε σήμερα στην τάξη τις ζωγραφιές του με τους δεινόσαυρους, με σένα δίπλα του. Δεν τον έχω δει ποτέ τόσο περήφανο.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Σε αυτό το σχολείο κανείς δεν είναι «από αλλού». Όλοι είναι από εδώ, και από τις οικογένειές τους. Εσύ το έδειξες σήμερα.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Σε αυτό το σχολείο κανείς δεν είναι «από αλλού». Όλοι είναι από εδώ, και από τις οικογένειές τους. Αύριο μπορείς να βοηθήσεις να φανεί αυτό.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Σήμερα άκουσες από πού κατάγονται οι οικογένειές μας. Όμως το μέρος που μοιραζόμαστε όλοι είναι αυτό: η τάξη μας.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Στην επόμενη Ημέρα Πολιτισμού, πού θα καθίσεις στο μεσημεριανό;
* [Κοντά στον Ρόμπερτ $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Κοντά στην Έρικα και τον Ντένις $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Μόνο με τον Τομ $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#send_question_id:7
Θα ήθελες να μάθεις κάτι άλλο για την οικογένεια της Αμίρα;
* [Τίποτα άλλο $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:nothing_else]
* [Λίγο $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:2 $xapi_send:yes $img:a_little]
* [Πολύ $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:2
#end_episode:2
#voice:teacher_thanks
Ευχαριστώ για σήμερα. Πήγαινε σπίτι και πες στην οικογένειά σου τι έμαθες!
-> END
