// Episode 1, state 2: the end of the day, question 5 and the end of the episode.
VAR kindness = 0
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
What a day. I heard about the books and about the football.
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  And I heard that you helped. That matters more than you think.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  It's not always easy to step in. Tomorrow is another chance.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Tomorrow at lunch, where will you sit?
* [Near Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Near Erica and Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Only with Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:1
#end_episode:1
#voice:teacher_thanks
Thank you for today. See you tomorrow!
-> END
