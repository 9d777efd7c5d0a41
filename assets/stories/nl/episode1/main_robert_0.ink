// Episode 1, state 0: Robert's books are knocked off his desk. The main story of this state, with the scored questions 1, 2 and 4.
VAR helped_robert = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_neutral
#listener_portrait:empty
#voice:robert_hello
O, hoi. Ik leg mijn boeken klaar. We moeten vandaag weer hardop voorlezen.
#speaker:empty
#speaker_portrait:empty
#anime:drop_books
Iemand rent langs Roberts tafel. Zijn boeken glijden eraf en vallen overal op de grond. Een paar kinderen giechelen.
#anime:stop_anime
#speaker:Robert
#speaker_portrait:robert_sad
Het gebeurt altijd bij mij...
* [Hem helpen de boeken op te rapen.]
  ~ helped_robert = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  #voice:robert_thanks
  Bedankt. De meeste mensen lopen gewoon door.
  #speaker:Robert
  #speaker_portrait:robert_happy
  Kijk, dat is mijn etui. Die met de blauwe dinosaurus. Ik dacht dat ik het kwijt was!
* [De anderen zeggen dat ze moeten ophouden met lachen.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Ze zijn gestopt. Bedankt dat je er iets van zei.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Meestal doet niemand dat. Ik raap ze snel even op.
* [Doen alsof je het niet zag.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Het is al goed. Ik ben het gewend.
- #speaker:empty
#speaker_portrait:empty
Juf Hale komt binnen. Robert gaat snel zitten en schuift zijn schetsboek onder zijn leesboek, uit het zicht.
#speaker:empty
#next_with_images:yes
#send_question_id:1
Hoe denk je dat Robert zich voelde toen zijn boeken vielen?
* [Beschaamd $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:yes $img:Embarrassed]
* [Blij $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:Happy]
* [Bang $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:yes $img:Fearful]
* [Boos $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:4 $xapi_send:yes $img:Angry]
* [Verdrietig $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:5 $xapi_send:yes $img:Sad]
- #speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Waar wil je zitten bij de lunch?
* [Bij Robert $img:near_robert]
* [Bij Erica en Dennis $img:near_erica_and_dennis]
* [Alleen bij Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Als iemand Robert zou pesten, hoeveel zou jij voor hem opkomen?
* [Ik weet het niet $img:i_do_not_know]
* [Een beetje $img:a_little]
* [Heel veel $img:a_lot]
* [Geen van deze $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
#state_up:1
#level_up:2
De bel! Pauze. Misschien tot straks.
-> END
