// Episode 2, state 1: Amira's lunch, and where to sit. The main story of this state. Scored questions 2 and 4.
VAR amira_invited = false
VAR tried_food = false
VAR dennis_bread = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:Food
Amira apre una scatola di foglie di vite ripiene. Qualcuno fa una smorfia: "Bleah, che cos'è questo odore?"
#speaker:empty
#speaker_portrait:amira_sad
#anime:WhereDoYouGo
Amira si guarda intorno con il pranzo in mano. Non sa dove andare.
#anime:stop_anime
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:amira_sad
Povera Amira. Che cosa facciamo?
* [Fai segno ad Amira di venire al tuo tavolo.]
  ~ amira_invited = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:erica_happy
  #anime:Lunch
  Posso davvero sedermi qui? Vuoi assaggiarne una? Le fa il mio papà.
  #anime:stop_anime
  #speaker:Erica
  #speaker_portrait:erica_happy
  #listener_portrait:amira_happy
  #speaking:right
  Mmm, sanno di limone! Puoi portare la ricetta?
  {tried_food:
    #speaker:Amira
    #speaker_portrait:amira_happy
    #listener_portrait:empty
    Avevi detto che volevi assaggiarle, e l'hai fatto! Tieni, prendi la più grande.
  }
* [Aspetta di vedere che cosa fanno gli altri.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  #listener_portrait:empty
  Adesso è seduta da sola in fondo al tavolo.
- {dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:amira_happy
  Amira! Il pane di mia mamma, per te. Posso scambiarlo con uno di quei rotolini verdi?
}
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Intorno ai tavoli i portapranzo si aprono uno dopo l'altro: pane, riso, noodles, ravioli e un panino molto schiacciato.
#speaker:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Dove ti piacerebbe sederti per il resto del pranzo?
* [Vicino a Robert $img:near_robert]
* [Vicino a Erica e Dennis $img:near_erica_and_dennis]
* [Solo con Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Se qualcuno prendesse in giro Amira, quanto la difenderesti?
* [Non lo so $img:i_do_not_know]
* [Un po' $img:a_little]
* [Molto $img:a_lot]
* [Nessuna di queste $img:none_of_the_above]
- #speaker:Erica
#speaker_portrait:erica_happy
#state_up:2
#level_up:3
Dopo pranzo proviamo il gioco di Tom nell'aula di informatica!
-> END
