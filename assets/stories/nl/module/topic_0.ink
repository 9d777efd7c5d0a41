// Module topic 0: welcome, and what the gems are.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Hoi! Een heks heeft de vriendschapsstenen overal in de school verstopt.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:100
Bij elke edelsteen hoort een vraag. Ga je ze zoeken met je team?
* [Ja, samen! $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  Super! Deel wat je vindt met iedereen.
* [Ik zoek liever alleen. $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_neutral
  De edelstenen schitteren alleen als het hele team ze vindt. Probeer het samen.
- #speaker:characterName
#feedback_m:100
Veel succes!
-> END
