// Module topic 3: working as a team.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Me la cavo con gli indovinelli, ma nessuno mi chiede mai di aiutare.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:103
Vuoi risolvere il prossimo indovinello con me?
* [Sì, puoi aiutarci! $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Davvero? Andiamo!
* [Non adesso. $question_id:103 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Oh. Va bene. Magari più tardi.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:103
Ogni squadra ha bisogno di giocatori diversi.
-> END
