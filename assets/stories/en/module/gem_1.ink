// Gem question 1: a mean nickname.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:1
#send_question_m_id:1
A gem! Its question: your friends call a classmate a mean nickname. What do you do?
* [A. Laugh so they like you. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  Laughing along makes the nickname stick. The gem stays dim.
* [B. Say that it isn't funny. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Right! One voice can change a group. The gem shines brighter.
* [C. Walk away. $question_id:1 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Walking away is better than joining in, but the classmate is still alone. The gem stays dim.
- #speaker:empty
#feedback_m:1
Keep looking for the other gems!
-> END
