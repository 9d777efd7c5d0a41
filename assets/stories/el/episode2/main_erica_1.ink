// Episode 2, state 1: Amira's lunch, and where to sit. The main story of this state. Scored questions 2 and 4.
VAR amira_invited = false
VAR tried_food = false
VAR dennis_bread = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:Food
Η Αμίρα ανοίγει ένα κουτί με ντολμαδάκια. Κάποιος κάνει μια γκριμάτσα: "Μπλιαχ, τι μυρωδιά είναι αυτή;"
#speaker:empty
#speaker_portrait:amira_sad
#anime:WhereDoYouGo
Η Αμίρα κοιτάζει γύρω της κρατώντας το φαγητό της. Δεν ξέρει πού να πάει.
#anime:stop_anime
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:amira_sad
Καημένη Αμίρα. Τι να κάνουμε;
* [Κάνε νόημα στην Αμίρα να έρθει στο τραπέζι σου.]
  ~ amira_invited = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:erica_happy
  #anime:Lunch
  Αλήθεια μπορώ να καθίσω εδώ; Θέλεις να δοκιμάσεις ένα; Τα φτιάχνει ο μπαμπάς μου.
  #anime:stop_anime
  #speaker:Erica
  #speaker_portrait:erica_happy
  #listener_portrait:amira_happy
  #speaking:right
  Μμμ, με λεμονάκι! Μπορείς να φέρεις τη συνταγή;
  {tried_food:
    #speaker:Amira
    #speaker_portrait:amira_happy
    #listener_portrait:empty
    Είπες ότι ήθελες να τα δοκιμάσεις, και το έκανες! Ορίστε, πάρε το μεγαλύτερο.
  }
* [Περίμενε να δεις τι θα κάνουν οι άλλοι.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  #listener_portrait:empty
  Τώρα κάθεται μόνη της στην άκρη του τραπεζιού.
- {dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:amira_happy
  Αμίρα! Ψωμί της μαμάς μου, για σένα. Μπορώ να το ανταλλάξω με ένα από αυτά τα πράσινα ρολάκια;
}
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Γύρω από τα τραπέζια τα κουτιά του φαγητού ανοίγουν ένα ένα: ψωμί, ρύζι, νουντλς, πιτάκια κι ένα πολύ λιωμένο σάντουιτς.
#speaker:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Πού θα ήθελες να καθίσεις για το υπόλοιπο μεσημεριανό;
* [Κοντά στον Ρόμπερτ $img:near_robert]
* [Κοντά στην Έρικα και τον Ντένις $img:near_erica_and_dennis]
* [Μόνο με τον Τομ $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Αν κάποιος πείραζε την Αμίρα, πόσο θα την υπερασπιζόσουν;
* [Δεν ξέρω $img:i_do_not_know]
* [Λίγο $img:a_little]
* [Πολύ $img:a_lot]
* [Τίποτα από αυτά $img:none_of_the_above]
- #speaker:Erica
#speaker_portrait:erica_happy
#state_up:2
#level_up:3
Μετά το φαγητό θα δοκιμάσουμε το παιχνίδι του Τομ στην αίθουσα υπολογιστών!
-> END
