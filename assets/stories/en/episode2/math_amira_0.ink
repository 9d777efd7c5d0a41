// Episode 2, state 0: Amira wears her grandmother's dress and hears jokes about it. The main story of this state, with the scored question 6.
VAR kindness = 0
VAR stood_by_amira = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
#anime:girl_in_traditional_dress
This dress was my grandmother's. We wear it for big celebrations at home.
#speaker:empty
#speaker_portrait:empty
#anime:jokes_about_origins
Some pupils at the back start whispering. "Where is she from anyway?" "Does she live in a tent?" They laugh.
#anime:stop_anime
#speaker:Amira
#speaker_portrait:amira_sad
I was born here, in this town. Just like them.
* [Tell Amira her dress is beautiful.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Thank you. It has a bird on the sleeve, look. It's for luck.
* [Tell the others their jokes are not funny.]
  ~ kindness = kindness + 1
  ~ stood_by_amira = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  They went quiet. Thanks for standing with me.
* [Laugh along.]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Oh. I thought you were different.
- #speaker:empty
#speaker_portrait:empty
Amira smooths the sleeve of her dress. The little bird on it is stitched in golden thread.
#speaker:empty
#next_with_images:yes
#send_question_id:6
How much can a joke about where someone comes from hurt?
* [A little $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:1 $scaled:0.5 $choice_id:1 $xapi_send:yes $img:a_little]
* [Quite a lot $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:2 $xapi_send:yes $img:quite_a_lot]
* [A lot $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:2 $scaled:1 $choice_id:3 $xapi_send:yes $img:a_lot]
* [I do not know $question_id:6 $NoChoices:4 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:4 $xapi_send:yes $img:i_do_not_know]
- #speaker:Amira
#speaker_portrait:amira_neutral
#state_up:1
#level_up:2
It's nearly lunch time. I brought food from home too.
-> END
