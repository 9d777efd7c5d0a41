// Module topic 2: teasing.
#speaker:characterName
#speaker_portrait:characterName_neutral
#listener_portrait:empty
#voice:characterName_hello
Een paar kinderen maken steeds grapjes over mijn accent. Ze zeggen dat het maar voor de lol is.
#speaker:characterName
#send_question_m_id:102
Is het nog voor de lol als één iemand niet lacht?
* [Nee, dan is het niet leuk. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Dat vind ik ook. Dank je.
* [Ja, grapjes zijn grapjes. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Een grap is alleen leuk als iedereen kan lachen.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:102
Volgens mij ligt er hier ergens een edelsteen.
-> END
