// Module topic 1: being left out.
#speaker:characterName
#speaker_portrait:characterName_sad
#listener_portrait:empty
#voice:characterName_hello
Gisteren koos niemand mij voor zijn groepje. Ik deed alsof het me niets kon schelen.
#speaker:characterName
#send_question_m_id:101
Wat hadden de anderen kunnen doen?
* [Me vragen om mee te doen. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  #voice:characterName_thanks
  Ja. Gewoon vragen was genoeg geweest.
* [Niets, groepjes zijn groepjes. $question_id:101 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_sad
  Misschien. Maar het voelde alsof ik onzichtbaar was.
- #speaker:characterName
#speaker_portrait:characterName_neutral
#feedback_m:101
Bedankt dat je naar me luisterde.
-> END
