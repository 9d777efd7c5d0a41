// Module topic 1: being left out.
#speaker:characterName
#speaker_portrait:characterName_sad
#listener_portrait:empty
#voice:characterName_hello
Yesterday nobody picked me for their group. I pretended I didn't care.
#speaker:characterName
#send_question_m_id:101
What could the others have done?
* [Ask me to join. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Yes. Just asking would have been enough.
* [Nothing, groups are groups. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Maybe. But it felt like I was invisible.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:101
Thanks for listening to me.
-> END
