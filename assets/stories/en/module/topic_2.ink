// Module topic 2: teasing.
#speaker:characterName
#speaker_portrait:characterName_neutral
#listener_portrait:empty
#voice:characterName_hello
Some kids keep making jokes about my accent. They say it's only for fun.
#speaker:characterName
#send_question_m_id:102
Is it only for fun if one person isn't laughing?
* [No, then it's not fun. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  That's what I think too. Thank you.
* [Yes, jokes are jokes. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  A joke is only funny when everyone can laugh.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:102
There's a gem near here, I think.
-> END
