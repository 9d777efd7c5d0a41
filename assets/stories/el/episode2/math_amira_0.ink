// Episode 2, state 0: Amira wears her grandmother's dress and hears jokes about it. The main story of this state, with the scored question 6.
VAR kindness = 0
VAR stood_by_amira = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
#anime:girl_in_traditional_dress
Αυτό το φόρεμα ήταν της γιαγιάς μου. Το φοράμε στις μεγάλες γιορτές στο σπίτι.
#speaker:empty
#speaker_portrait:empty
#anime:jokes_about_origins
Μερικά παιδιά στο βάθος αρχίζουν να ψιθυρίζουν. «Από πού είναι τέλος πάντων;» «Μένει σε σκηνή;» Γελάνε.
#anime:stop_anime
#speaker:Amira
#speaker_portrait:amira_sad
Εγώ γεννήθηκα εδώ, σε αυτή την πόλη. Όπως κι εκείνοι.
* [Πες στην Αμίρα ότι το φόρεμά της είναι πανέμορφο.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Ευχαριστώ. Έχει ένα πουλί στο μανίκι, κοίτα. Είναι για καλή τύχη.
* [Πες στους άλλους ότι τα αστεία τους δεν είναι αστεία.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Σώπασαν. Ευχαριστώ που στάθηκες δίπλα μου.
* [Γέλα κι εσύ.]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Α. Νόμιζα ότι εσύ δεν ήσουν σαν αυτούς.
- #speaker:empty
#speaker_portrait:empty
Η Αμίρα ισιώνει το μανίκι του φορέματός της. Το πουλάκι πάνω του είναι κεντημένο με χρυσή κλωστή.
#speaker:empty
#next_with_images:yes
#send_question_id:6
Πόσο μπορεί να πληγώσει ένα αστείο για το από πού κατάγεται κάποιος;
* [Λίγο $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:1 $xapi_send:yes $img:a_little]
* [Αρκετά $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:2 $xapi_send:yes $img:quite_a_lot]
* [Πολύ $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
* [Δεν ξέρω $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:4 $xapi_send:yes $img:i_do_not_know]
- #speaker:Amira
#speaker_portrait:amira_neutral
#state_up:1
#level_up:2
Σε λίγο έχει μεσημεριανό. Έφερα κι εγώ φαγητό από το σπίτι.
-> END
