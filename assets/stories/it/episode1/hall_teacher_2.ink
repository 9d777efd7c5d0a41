// Episode 1, state 2: the end of the day, question 5 and the end of the episode.
VAR kindness = 0
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Che giornata. Ho saputo dei libri e della partita di calcio.
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  E ho saputo che hai aiutato. Conta più di quanto pensi.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Non è sempre facile intervenire. Domani è un'altra occasione.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Domani a pranzo, dove ti siederai?
* [Vicino a Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Vicino a Erica e Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Solo con Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:1
#end_episode:1
#voice:teacher_thanks
Grazie per oggi. A domani!
-> END
