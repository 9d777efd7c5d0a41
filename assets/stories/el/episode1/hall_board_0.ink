// Episode 1, state 0: the notice board gives a hint.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ένα σημείωμα είναι καρφιτσωμένο στον πίνακα: "Χάθηκε: μια κασετίνα με έναν μπλε δεινόσαυρο. Ρωτήστε τον Ρόμπερτ."
#speaker:empty
Ίσως ο Ρόμπερτ είναι στην κύρια τάξη.
-> END
