// Module topic 2: teasing.
#speaker:characterName
#speaker_portrait:characterName_neutral
#listener_portrait:empty
#voice:characterName_hello
Alcuni ragazzi fanno sempre battute sul mio accento. Dicono che è solo per ridere.
#speaker:characterName
#send_question_m_id:102
È solo per ridere se una persona non ride?
* [No, allora non è divertente. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Lo penso anch'io. Grazie.
* [Sì, gli scherzi sono scherzi. $question_id:102 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Una battuta fa ridere solo quando possono ridere tutti.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:102
Credo che qui vicino ci sia una gemma.
-> END
