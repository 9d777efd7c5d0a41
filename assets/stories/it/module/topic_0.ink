// Module topic 0: welcome, and what the gems are.
#speaker:characterName
#speaker_portrait:characterName_happy
#listener_portrait:empty
#voice:characterName_hello
Ciao! Una strega ha nascosto le gemme dell'amicizia in tutta la scuola.
#speaker:characterName
#speaker_portrait:characterName_neutral
#send_question_m_id:100
Ogni gemma ha una domanda. Le cerchi con la tua squadra?
* [Sì, insieme! $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_happy
  Ottimo! Condividi con tutti quello che trovi.
* [Preferisco cercare senza squadra. $question_id:100 $NoChoices:2 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #speaker:characterName
  #speaker_portrait:characterName_neutral
  Le gemme brillano solo quando le trova tutta la squadra. Provate insieme.
- #speaker:characterName
#feedback_m:100
Buona fortuna!
-> END
