// Gem question 3: picking teams.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:3
#send_question_m_id:3
A gem! Its question: you are picking teams, and one classmate is always picked last. What do you do?
* [A. Pick them first this time. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Right! The gem shines brighter.
* [B. Pick your best friends first. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  Then the same classmate waits again. The gem stays dim.
* [C. Count off so teams are fair. $question_id:3 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:multi]
  #answer:correct_C
  #speaker:empty
  Right! Fair teams, and nobody is last. The gem shines brighter.
- #speaker:empty
#feedback_m:3
Are any gems still hidden? Ask your team!
-> END
