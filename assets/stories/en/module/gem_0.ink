// Gem question 0: a new classmate.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:0
#send_question_m_id:0
You found a gem! Its question: a new pupil stands alone at break. What do you do?
* [A. Ask her to join your game. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:multi]
  #answer:correct_A
  #speaker:empty
  Right! The gem shines brighter.
* [B. Wait until she asks. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:multi]
  #answer:wrong_B
  #speaker:empty
  It's hard to ask when you are new. The gem stays dim.
* [C. Leave her alone. $question_id:0 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Being left alone can feel lonely. The gem stays dim.
- #speaker:empty
#feedback_m:0
Keep looking for the other gems!
-> END
