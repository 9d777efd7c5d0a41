// Episode 1, state 2: the end of the day. Ms Hale tells the player what their day changed, question 5, the end of the episode.
VAR kindness = 0
VAR helped_robert = false
VAR dennis_in_team = false
VAR told_tom = false
VAR with_erica = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
What a day. I heard about the books, and about the football.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  When Robert's books fell, you were the one who knelt down and helped. He told me that at lunch, with a real smile.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Robert spent most of the day on his own. Tomorrow, a "hello" from you could make his morning.
}
{dennis_in_team:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  And Dennis played football for the first time this term. Because you spoke up.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Dennis watched the game from the side again. It is hard to speak up, I know. Next break is a new chance.
}
{told_tom:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Tom came to tell me he said sorry to Robert. He said a friend had told him the truth.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  I will have a talk with Tom about the books. A joke is only funny if everyone can laugh.
}
{with_erica:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  And Erica says you're drawing with her and Robert tomorrow. That sounds like a good table.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Erica is saving a seat for Robert at the drawing table tomorrow. There might be room for you too.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  You helped today. That matters more than you think.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  It's not always easy to step in. Tomorrow is another chance.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Anyone can end up left out: the slow runner, the quiet reader, the new girl. And anyone can be the one who makes room.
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
