// Module topic 1: being left out.
#speaker:characterName
#speaker_portrait:characterName_sad
#listener_portrait:empty
#voice:characterName_hello
Ieri nessuno mi ha scelto per il suo gruppo. Ho fatto finta che non m'importasse.
#speaker:characterName
#send_question_m_id:101
Che cosa avrebbero potuto fare gli altri?
* [Chiedermi di unirmi a loro. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Sì. Sarebbe bastato chiedere.
* [Niente, i gruppi sono gruppi. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Forse. Ma è stato come se nessuno mi vedesse.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:101
Grazie per avermi ascoltato.
-> END
