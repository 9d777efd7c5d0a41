// Module topic 0: welcome, and what the gems are.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Hi! A witch has hidden the friendship gems all over the school.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:100
Each gem has a question. Will you look for them with your team?
* [Yes, together! $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  Great! Share what you find with everyone.
* [I'd rather look alone. $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_neutral
  The gems only shine when the whole team finds them. Give it a try together.
- #speaker:characterName
#feedback_m:100
Good luck!
-> END
