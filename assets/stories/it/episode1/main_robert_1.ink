// Episode 1, state 1: Robert sits alone at break; he may show the player a drawing.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Robert è seduto da solo su una panchina mentre gli altri giocano.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Oh, sei di nuovo tu. Grazie per stamattina. Grazie a te ho ritrovato l'astuccio.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Ciao. Sto solo seduto qui. C'è più tranquillità.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Ho il mio album da disegno. Però non lo faccio vedere quasi mai.
* [Posso vederne uno? Non rido.]
  ~ saw_robert_dino = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  Va bene... Questo è un triceratopo. Ha tre corna, vedi? Sta mangiando una felce.
  * * [È fantastico. Dovresti farlo vedere a Erica.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Erica? È simpatica. Forse sì. Se vieni con me.
  * * [Mi insegni a disegnarne uno?]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Certo! Si comincia con una grande forma a patata. All'inizio tutto è una patata.
* [Vieni a guardare la partita con me.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Guardare va bene. Basta che nessuno mi faccia giocare. Sono una frana a calciare.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Ci sarà anche Dennis. Anche lui finisce sempre a bordo campo. Magari facciamo il tifo per lui, se gioca.
* [Lascialo in pace.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Va bene. Ciao, allora.
- #speaker:empty
#speaker_portrait:empty
In campo Tom comincia a fare le squadre. Dennis è proprio in fondo alla fila.
-> END
