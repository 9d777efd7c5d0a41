// Episode 2, state 1: lunch in the Main Class.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Σήμερα τρώμε στην κύρια τάξη, για να μοιραστούμε τα φαγητά μας.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Θυμηθείτε: ένα φαγητό που δεν έχετε δοκιμάσει είναι μια περιπέτεια, όχι κάτι για να γελάμε.
-> END
