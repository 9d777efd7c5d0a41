// Episode 1, state 0: Robert's books are knocked off his desk. The main story of this state, with the scored questions 1, 2 and 4.
VAR helped_robert = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_neutral
#listener_portrait:empty
#voice:robert_hello
Α, γεια. Ετοιμάζω τα βιβλία μου. Σήμερα πρέπει πάλι να διαβάσουμε δυνατά.
#speaker:empty
#speaker_portrait:empty
#anime:drop_books
Κάποιος περνάει βιαστικά δίπλα από το θρανίο του Ρόμπερτ. Τα βιβλία του γλιστράνε και σκορπίζονται στο πάτωμα. Μερικά παιδιά χασκογελάνε.
#anime:stop_anime
#speaker:Robert
#speaker_portrait:robert_sad
Πάντα σε μένα συμβαίνει...
* [Βοήθησέ τον να μαζέψει τα βιβλία.]
  ~ helped_robert = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  #voice:robert_thanks
  Ευχαριστώ. Οι περισσότεροι απλώς προσπερνάνε.
  #speaker:Robert
  #speaker_portrait:robert_happy
  Κοίτα, η κασετίνα μου. Αυτή με τον μπλε δεινόσαυρο. Νόμιζα ότι την είχα χάσει!
* [Πες στους άλλους να σταματήσουν να γελάνε.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Σταμάτησαν. Ευχαριστώ που είπες κάτι.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Συνήθως κανείς δεν λέει τίποτα. Θα τα μαζέψω γρήγορα.
* [Κάνε πως δεν το είδες.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Δεν πειράζει. Το έχω συνηθίσει.
- #speaker:empty
#speaker_portrait:empty
Μπαίνει η κυρία Χέιλ. Ο Ρόμπερτ κάθεται γρήγορα και κρύβει το μπλοκ ζωγραφικής του κάτω από το βιβλίο ανάγνωσης.
#speaker:empty
#next_with_images:yes
#send_question_id:1
Πώς νομίζεις ότι ένιωσε ο Ρόμπερτ όταν έπεσαν τα βιβλία του;
* [Ντροπιασμένος $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:yes $img:Embarrassed]
* [Χαρούμενος $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:Happy]
* [Φοβισμένος $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:yes $img:Fearful]
* [Θυμωμένος $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:4 $xapi_send:yes $img:Angry]
* [Λυπημένος $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:5 $xapi_send:yes $img:Sad]
- #speaker:empty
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
#state_up:1
#level_up:2
Το κουδούνι! Διάλειμμα. Ίσως τα πούμε αργότερα.
-> END
