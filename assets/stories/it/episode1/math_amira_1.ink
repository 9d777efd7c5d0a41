// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Amira è seduta sui gradini vicino al campo, con una matita dietro l'orecchio.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Io non gioco a calcio, ma mi piace segnare il punteggio.
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Ho portato il quaderno, come mi hai detto. Sono pronta a contare le squadre, uno-due, uno-due.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Qualcuno dovrebbe fare squadre giuste. Tom sceglie solo i suoi amici.
}
* [Vuoi giocare anche tu?]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Non proprio. Mi piace contare. Ognuno può aiutare a modo suo, no?
  * * [Potresti fare l'arbitro.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Un arbitro con il quaderno! Scriverei ogni volta che qualcuno viene lasciato fuori. Anche quello è un fallo.
  * * [È vero.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Robert disegna, io conto, Dennis para i tiri. Se qualcuno gliene dà la possibilità.
* [Chi sta vincendo?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Ancora nessuno. Stanno ancora litigando per le squadre.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Dennis è di nuovo lì tutto solo. Guarda che faccia. Fa finta che non gli importi.
- #speaker:Amira
#speaker_portrait:amira_neutral
Segno il punteggio comunque. Ogni gol conta, anche quelli per cui nessuno esulta.
-> END
