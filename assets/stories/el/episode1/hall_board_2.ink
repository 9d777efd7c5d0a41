// Episode 1, state 2: the notice board at the end of the day.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ένα καινούργιο σημείωμα: «Βρέθηκε: η κασετίνα με τον μπλε δεινόσαυρο. Ευχαριστώ!»
{helped_robert:
  #speaker:empty
  Δίπλα ο Ρόμπερτ έχει ζωγραφίσει έναν μικρό δεινόσαυρο που σηκώνει τον αντίχειρα. Σου μοιάζει αρκετά.
- else:
  #speaker:empty
  Το σημείωμα έχει για υπογραφή ένα μικρό «R». Ο Ρόμπερτ θα το βρήκε μόνος του.
}
#speaker:empty
Η κυρία Χέιλ είναι στον διάδρομο.
-> END
