// Episode 2, state 0: Culture Day begins; Ms Hale tells the player that Amira is nervous.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Ti do il benvenuto alla festa delle culture! Ognuno ha portato qualcosa da casa: una canzone, un gioco, un piatto o dei vestiti.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Oggi Amira mostra qualcosa della sua famiglia. È un po' agitata. È nell'aula di matematica.
* [Perché è agitata?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  L'anno scorso alcuni bambini le chiedevano di continuo da dove venisse "davvero". È nata qui, proprio come te.
* [Lei che cosa ha portato, maestra?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Il vecchio cappello da pescatore di mio nonno! Sa ancora un po' di mare. Ogni famiglia ha le sue storie.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Mi tieni d'occhio come va la mattinata di Amira?
* [Sì, vado da lei.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Grazie. A volte basta stare vicino a qualcuno per fargli capire che non è solo.
* [Che cosa faccio se qualcuno fa degli scherzi?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Non devi fare un discorso. "Non fa ridere" basta. Oppure vai a metterti accanto a lei.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Oggi ascoltiamo le storie degli altri. Anche quelle che all'inizio sembrano nuove o strane.
-> END
