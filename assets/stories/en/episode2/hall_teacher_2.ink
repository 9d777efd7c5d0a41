// Episode 2, state 2: the end of Culture Day. Ms Hale tells the player what their day changed, questions 5 and 7, the end of the episode.
VAR kindness = 0
VAR amira_invited = false
VAR stood_by_amira = false
VAR robert_showed = false
VAR tried_food = false
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
What a Culture Day. We learned about each other's families, and about each other.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  When the others laughed at Amira's dress, you did not laugh with them. She noticed. So did I.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  This morning some jokes about Amira's dress went too far. Next time, one voice saying "stop" can be enough.
}
{amira_invited:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Amira told me you asked her to sit with you. She was so happy.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Being new to a table is hard. A small wave can change a whole day.
}
{tried_food:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  And you tried her dad's vine leaves. Amira says you're the first one who ever asked for a second.
}
{robert_showed:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Robert showed the class his dinosaur drawings today, with you next to him. I've never seen him so proud.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Nobody is "from somewhere else" at this school. Everyone is from here, and from their families too. You showed that today.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Nobody is "from somewhere else" at this school. Everyone is from here, and from their families too. Tomorrow you can help show that.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Today you heard where our families come from. But the place we all share is this one: our classroom.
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
Thank you for today. Go home and tell your family what you learned!
-> END
