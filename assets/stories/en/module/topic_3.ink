// Module topic 3: working as a team.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
I'm good at puzzles, but nobody ever asks me to help.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:103
Would you like to solve the next riddle with me?
* [Yes, you can help us! $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Really? Let's go!
* [Not now. $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Oh. Okay. Maybe later.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:103
Every team needs different kinds of players.
-> END
