// Episode 1, state 2: the end of the day, question 5 and the end of the episode.
VAR kindness = 0
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Wat een dag. Ik hoorde over de boeken en over het voetbal.
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  En ik hoorde dat jij hebt geholpen. Dat is belangrijker dan je denkt.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Het is niet altijd makkelijk om iets te doen. Morgen is een nieuwe kans.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Waar ga je morgen zitten bij de lunch?
* [Bij Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Bij Erica en Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Alleen bij Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:1
#end_episode:1
#voice:teacher_thanks
Bedankt voor vandaag. Tot morgen!
-> END
