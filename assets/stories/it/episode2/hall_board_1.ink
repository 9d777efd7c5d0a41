// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
L'elenco del pranzo: pane dalla mamma di Dennis, un gioco di battimani da Erica e "Amira: una sorpresa!"
* [Scrivi il tuo nome sull'elenco.]
  #speaker:empty
  Scrivi il tuo nome e accanto "Assaggio tutto". Qualcuno ci ha già disegnato uno smile.
* [Leggi le scritte piccole.]
  #speaker:empty
  In fondo, con la calligrafia della maestra Hale: "Oggi ognuno si siede con qualcuno."
- -> END
