// Episode 2, state 2: the end of Culture Day. Ms Hale tells the player what their day changed, questions 5 and 7, the end of the episode.
VAR kindness = 0
VAR amira_invited = false
VAR stood_by_amira = false
VAR robert_showed = false
VAR tried_food = false
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Wat een Cultuurdag. We hebben over elkaars families geleerd, en over elkaar.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Toen de anderen om Amira's jurk lachten, lachte jij niet mee. Zij heeft het gemerkt. Ik ook.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Vanochtend gingen sommige grappen over Amira's jurk te ver. De volgende keer kan één stem die "stop" zegt genoeg zijn.
}
{amira_invited:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Amira vertelde me dat je haar vroeg om bij je te komen zitten. Ze was zo blij.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Nieuw zijn aan een tafel is moeilijk. Een klein zwaaitje kan een hele dag veranderen.
}
{tried_food:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  En je hebt de druivenbladeren van haar vader geproefd. Amira zegt dat jij de eerste bent die ooit om een tweede vroeg.
}
{robert_showed:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Robert heeft vandaag zijn dinosaurustekeningen aan de klas laten zien, met jou naast zich. Zo trots heb ik hem nog nooit gezien.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Op deze school komt niemand "van ergens anders". Iedereen is van hier, en ook van zijn familie. Dat heb jij vandaag laten zien.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Op deze school komt niemand "van ergens anders". Iedereen is van hier, en ook van zijn familie. Morgen kun jij helpen om dat te laten zien.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Vandaag hoorde je waar onze families vandaan komen. Maar de plek die we allemaal delen, is deze: onze klas.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Waar ga je zitten bij de lunch op de volgende Cultuurdag?
* [Bij Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Bij Erica en Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Alleen bij Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#send_question_id:7
Wil je nog iets anders weten over de familie van Amira?
* [Niets anders $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:nothing_else]
* [Een beetje $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:2 $xapi_send:yes $img:a_little]
* [Heel veel $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:2
#end_episode:2
#voice:teacher_thanks
Bedankt voor vandaag. Ga naar huis en vertel je familie wat je hebt geleerd!
-> END
