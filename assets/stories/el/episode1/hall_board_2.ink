// Episode 1, state 2: the notice board at the end of the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ένα καινούργιο σημείωμα: "Βρέθηκε: η κασετίνα με τον μπλε δεινόσαυρο. Ευχαριστώ!" Η κυρία Χέιλ είναι στον διάδρομο.
-> END
