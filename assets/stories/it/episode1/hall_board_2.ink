// Episode 1, state 2: the notice board at the end of the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un nuovo biglietto: "Trovato: l'astuccio con il dinosauro blu. Grazie!" La signora Hale è nell'atrio.
-> END
