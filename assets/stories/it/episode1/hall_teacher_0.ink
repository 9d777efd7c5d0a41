// Episode 1, state 0: Ms Hale starts the week.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Buongiorno! Una nuova settimana alla Scuola Larkmoor.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Venerdì Robert ha passato una brutta giornata. Oggi gli dai un'occhiata?
* [Certo.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Grazie. È nell'aula principale, vicino alla finestra.
* [Che cosa è successo?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Alcuni compagni hanno riso di lui mentre leggeva ad alta voce. Forse te lo racconterà lui. È nell'aula principale.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ci vediamo in classe!
-> END
