// Episode 1, state 0: the class computer greets the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il computer della classe mostra un messaggio della signora Hale: "Buongiorno! Oggi: lettura, matematica e calcio all'intervallo."
#speaker:empty
Qualcuno ha attaccato un biglietto sullo schermo: "Club di disegno giovedì. Tutti sono benvenuti!"
-> END
