// Episode 1, state 1: the class computer: someone has typed an unkind team list.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Il salvaschermo mostra un pallone che rimbalza. Qualcuno ha scritto "SOLO SQUADRA TOM" nella casella di ricerca.
* [Cambialo in "GIOCANO TUTTI".]
  ~ kindness = kindness + 1
  #speaker:empty
  Cancelli le parole e scrivi "GIOCANO TUTTI". Il pallone continua a rimbalzare, come se fosse d'accordo.
* [Lascialo stare.]
  #speaker:empty
  "SOLO SQUADRA TOM" resta sullo schermo.
- #speaker:empty
La partita sta cominciando vicino all'aula di matematica.
-> END
