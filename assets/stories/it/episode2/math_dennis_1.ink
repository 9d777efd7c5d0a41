// Episode 2, state 1: Dennis shares bread; the player can help him take some to Amira.
VAR dennis_bread = false
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
La mia mamma ha fatto il pane per tutti. Ce n'è anche per Amira, se ne vuole.
#speaker:Dennis
#speaker_portrait:dennis_neutral
So com'è quando la gente ride di te. Non glielo lascerò fare con lei.
* [Portiamole un po' di pane al tavolo insieme.]
  ~ dennis_bread = true
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #voice:dennis_thanks
  Bel piano! Tu porti il pane, io il burro. Nessuno ride di chi divide il pane.
  * * [Magari anche lei divide il suo.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Lo spero. Erica dice che il papà di Amira fa il cibo più buono della città. Al limone.
  * * [Andiamo adesso, prima che cominci il pranzo.]
    #speaker:Dennis
    #speaker_portrait:dennis_happy
    Sì! Così prima di tutto vede due facce amiche.
* [Che cosa dirai se ridono?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Dirò "smettetela". Una parola. La settimana scorsa qualcuno l'ha detta per me, e ha funzionato.
- #speaker:Dennis
#speaker_portrait:dennis_happy
Senti che profumo? È il pane di mia mamma. Perfino Tom uscirà dall'aula di informatica per questo.
-> END
