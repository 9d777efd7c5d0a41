// Episode 1, state 0: Ms Hale starts the week and asks the player to look out for Robert.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Buongiorno! Una nuova settimana alla scuola Larkmoor.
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
  Alcuni compagni hanno riso di lui mentre leggeva ad alta voce. È diventato tutto rosso e non ha detto una parola per tutto il pomeriggio.
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Forse te ne parlerà lui stesso. È nell'aula principale.
* [Perché proprio io?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Perché un compagno può fare cose che una maestra non può. Un tuo sorriso vale più di dieci dei miei.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
E oggi a ricreazione si gioca a calcio. Alcuni bambini finiscono sempre a guardare da bordo campo.
* [Chi guarda sempre?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Quasi sempre Dennis. Ha le scarpe da calcio più belle della classe e non le usa quasi mai.
* [A me piace il calcio!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Allora sai che bello è essere scelti. Ricordati questa sensazione a ricreazione.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Ah, ed Erica sta aprendo un club di disegno. Cerca membri, quindi chiedile pure.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Ci vediamo in classe!
-> END
