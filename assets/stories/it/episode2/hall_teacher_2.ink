// Episode 2, state 2: the end of Culture Day. Ms Hale tells the player what their day changed, questions 5 and 7, the end of the episode.
VAR kindness = 0
VAR amira_invited = false
VAR stood_by_amira = false
VAR robert_showed = false
VAR tried_food = false
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Che festa delle culture! Abbiamo scoperto le famiglie degli altri, e abbiamo scoperto gli altri.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Quando gli altri ridevano del vestito di Amira, tu non hai riso con loro. Lei se n'è accorta. E anch'io.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Stamattina certi scherzi sul vestito di Amira sono andati troppo in là. La prossima volta può bastare una voce che dice "basta".
}
{amira_invited:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Amira mi ha detto che le hai chiesto di sedersi con te. Era così contenta.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Essere nuovi a un tavolo è difficile. Un piccolo saluto può cambiare tutta la giornata.
}
{tried_food:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  E hai assaggiato le foglie di vite di suo papà. Amira dice che nessuno prima di te ne aveva mai chiesta una seconda.
}
{robert_showed:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Oggi Robert ha mostrato alla classe i suoi disegni di dinosauri, con te accanto. Non l'ho mai visto così orgoglioso.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  In questa scuola nessuno è "di un altro posto". Tutti sono di qui, e anche delle loro famiglie. Oggi tu l'hai dimostrato.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  In questa scuola nessuno è "di un altro posto". Tutti sono di qui, e anche delle loro famiglie. Domani puoi aiutare a dimostrarlo.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Oggi hai sentito da dove vengono le nostre famiglie. Ma il posto che abbiamo tutti in comune è questo: la nostra classe.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Alla prossima festa delle culture, dove ti siederai a pranzo?
* [Vicino a Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Vicino a Erica e Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Solo con Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#send_question_id:7
C'è qualcos'altro che vorresti sapere sulla famiglia di Amira?
* [Nient'altro $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:nothing_else]
* [Un po' $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:2 $xapi_send:yes $img:a_little]
* [Molto $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:2
#end_episode:2
#voice:teacher_thanks
Grazie per oggi. Torna a casa e racconta alla tua famiglia che cosa hai imparato!
-> END
