// Episode 1, state 0: Dennis looks forward to football and fears being left out again.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Oggi a ricreazione si gioca a calcio! Spero che stavolta mi scelgano.
#speaker:Dennis
#speaker_portrait:dennis_sad
La settimana scorsa non mi ha scelto nessuno. Sono rimasto lì in piedi fino alla campanella.
* [Io ti sceglierei.]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Davvero? Grazie. Non sono veloce, ma sono un bravo portiere.
* [Forse stavolta ti sceglieranno.]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Forse. Però Tom è di nuovo capitano.
* [Perché vuoi ancora giocare?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Perché mi piace da matti. Io e mio papà giochiamo al parco ogni domenica. È solo qui che non gioco mai.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Ho già messo le scarpe da calcio. Non si sa mai.
#speaker:Dennis
#speaker_portrait:dennis_sad
Se nessuno mi sceglie, mi siedo con Robert sulla panchina. Almeno restiamo fuori insieme.
-> END
