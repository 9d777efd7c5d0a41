// Episode 1, state 2: the class computer sends the player to Ms Hale.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ένα νέο μήνυμα από την κυρία Χέιλ: "Πριν πας σπίτι, έλα να με βρεις στον διάδρομο."
-> END
