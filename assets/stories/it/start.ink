// The story scene's opening: how to play.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Ciao, e benvenuti alla Scuola Larkmoor! Sono la signora Hale, la vostra insegnante.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Gira per l'atrio e per le aule. Tocca un compagno per parlargli.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Quando sopra qualcuno compare un fumetto, ha qualcosa di nuovo da raccontarti. Buona giornata!
-> END
