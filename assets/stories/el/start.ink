// The story scene's opening: how to play.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Γεια σου, και καλώς ήρθες στο σχολείο Larkmoor! Είμαι η κυρία Χέιλ, η δασκάλα σου.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Περπάτα στον διάδρομο και στις τάξεις. Πάτα σε έναν συμμαθητή για να του μιλήσεις.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Όταν εμφανίζεται ένα συννεφάκι πάνω από κάποιον, έχει κάτι καινούργιο να σου πει. Καλή σου μέρα!
-> END
