// Episode 1, state 1: the notice board points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Μια αφίσα: "Ποδόσφαιρο στο διάλειμμα: παίζουν όλοι!" Κάποιος έχει γράψει από κάτω "εκτός από τους αργούς".
#speaker:empty
Αυτό δεν φαίνεται δίκαιο. Ο Ντένις είναι στην τάξη μαθηματικών.
-> END
