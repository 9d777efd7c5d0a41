// Episode 2, state 2: the end of Culture Day, questions 5 and 7, and the end of the episode.
VAR kindness = 0
VAR amira_invited = false
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Che festa delle culture! Abbiamo scoperto le famiglie degli altri, e abbiamo scoperto gli altri.
{amira_invited:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Amira mi ha detto che le hai chiesto di sedersi con te. Era così contenta.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Essere nuovi a un tavolo è difficile. Un piccolo saluto può cambiare tutta la giornata.
}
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
Grazie a tutti. Andate a casa e raccontate alle vostre famiglie che cosa avete imparato oggi!
-> END
