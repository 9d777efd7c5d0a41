// Episode 2, state 2: the end of Culture Day, questions 5 and 7, and the end of the episode.
VAR kindness = 0
VAR amira_invited = false
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
What a Culture Day. We learned about each other's families, and about each other.
{amira_invited:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Amira told me you asked her to sit with you. She was so happy.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Being new to a table is hard. A small wave can change a whole day.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Next Culture Day, where will you sit at lunch?
* [Near Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Near Erica and Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Only with Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#send_question_id:7
Is there anything else you would like to know about Amira's family?
* [Nothing else $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:nothing_else]
* [A little $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:2 $xapi_send:yes $img:a_little]
* [A lot $question_id:7 $NoChoices:3 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:2
#end_episode:2
#voice:teacher_thanks
Thank you, everyone. Go home and tell your families what you learned today!
-> END
