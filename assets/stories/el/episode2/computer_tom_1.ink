// Episode 2, state 1: Tom is still coding.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
Σχεδόν τελείωσε! Η μάγισσα χρειάζεται μόνο ένα ξόρκι.
#speaking:left
Τρώω μπροστά στον υπολογιστή μου. Μην το πεις στην κυρία Χέιλ.
-> END
