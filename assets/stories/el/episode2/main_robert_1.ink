// Episode 2, state 1: Robert remembers being teased.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Παλιά γελούσαν και με τις δικές μου ζωγραφιές. Είναι φρικτό όταν όλοι σε κοιτάζουν.
#speaker:Robert
#speaker_portrait:robert_happy
Τότε ας την προσέχουμε και οι δύο.
-> END
