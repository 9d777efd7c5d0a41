// Episode 2, state 1: Robert remembers being teased. Scored question 4.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Παλιά γελούσαν και με τις δικές μου ζωγραφιές. Είναι φρικτό όταν όλοι σε κοιτάζουν.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Αν κάποιος πείραζε την Αμίρα, πόσο θα την υπερασπιζόσουν;
* [Δεν ξέρω $img:i_do_not_know]
* [Λίγο $img:a_little]
* [Πολύ $img:a_lot]
* [Τίποτα από αυτά $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_happy
Τότε ας την προσέχουμε και οι δύο.
-> END
