// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
Ζήτησα συγγνώμη από τον Ρόμπερτ. Δεν πίστευα ότι θα έφευγε. Θα προσπαθήσω να γίνω καλύτερος αρχηγός.
-> END
