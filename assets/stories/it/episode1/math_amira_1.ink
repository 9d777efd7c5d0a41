// Episode 1, state 1: Amira watches the game and keeps score.
VAR amira_counts = false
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
* [Chi sta vincendo?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Ancora nessuno. Stanno ancora litigando per le squadre.
  #speaker:Amira
  #speaker_portrait:amira_sad
  Dennis è di nuovo lì tutto solo. Guarda che faccia. Fa finta che non gli importi.
- -> END
