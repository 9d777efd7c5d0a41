// Module topic 3: working as a team.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Ik ben goed in puzzels, maar niemand vraagt mij ooit om te helpen.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:103
Wil je het volgende raadsel samen met mij oplossen?
* [Ja, jij kunt ons helpen! $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Echt? Kom op!
* [Nu niet. $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  O. Oké. Misschien later.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:103
Elk team heeft verschillende soorten spelers nodig.
-> END
