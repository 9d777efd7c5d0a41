// Episode 1, state 0: Robert's books are knocked off his desk. The main story of this state, with the scored questions 1, 2 and 4.
VAR helped_robert = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_neutral
#listener_portrait:empty
#voice:robert_hello
Oh, hi. I'm just getting my books ready. We have to read out loud again today.
#speaker:empty
#speaker_portrait:empty
#anime:drop_books
Someone rushes past Robert's desk. His books slide off and land all over the floor. A few pupils giggle.
#anime:stop_anime
#speaker:Robert
#speaker_portrait:robert_sad
It always happens to me...
* [Help him pick up the books.]
  ~ helped_robert = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  #voice:robert_thanks
  Thanks. Most people just walk past.
  #speaker:Robert
  #speaker_portrait:robert_happy
  Look, that's my pencil case. The blue dinosaur. I thought I'd lost it!
* [Tell the others to stop laughing.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  They stopped. Thanks for saying something.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Usually nobody does. I'll just pick these up quickly.
* [Pretend you did not see it.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  It's fine. I'm used to it.
- #speaker:empty
#speaker_portrait:empty
Ms Hale comes in. Robert sits down quickly and slides his sketchbook under his reading book, out of sight.
#speaker:empty
#next_with_images:yes
#send_question_id:1
How do you think Robert felt when his books fell?
* [Embarrassed $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:yes $img:Embarrassed]
* [Happy $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:Happy]
* [Fearful $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:yes $img:Fearful]
* [Angry $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:4 $xapi_send:yes $img:Angry]
* [Sad $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:5 $xapi_send:yes $img:Sad]
- #speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
At lunch, where would you like to sit?
* [Near Robert $img:near_robert]
* [Near Erica and Dennis $img:near_erica_and_dennis]
* [Only with Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
If someone teased Robert, how much would you stand up for him?
* [I do not know $img:i_do_not_know]
* [A little $img:a_little]
* [A lot $img:a_lot]
* [None of these $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
#state_up:1
#level_up:2
The bell! Break time. See you later, maybe.
-> END
