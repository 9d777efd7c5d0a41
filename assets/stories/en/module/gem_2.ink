// Gem question 2: different food.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#text_id:2
#send_question_m_id:2
A gem! Its question: a classmate brings food that you have never seen. What do you say?
* [A. "Yuck!" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:1 $xapi_send:multi]
  #answer:wrong_A
  #speaker:empty
  That would hurt. The gem stays dim.
* [B. "What is it called?" $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:2 $xapi_send:multi]
  #answer:correct_B
  #speaker:empty
  Right! Being curious is a kind of friendliness. The gem shines brighter.
* [C. Nothing, and look away. $question_id:2 $NoChoices:3 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:3 $xapi_send:multi]
  #answer:wrong_C
  #speaker:empty
  Looking away can feel unfriendly too. The gem stays dim.
- #speaker:empty
#feedback_m:2
Keep looking for the other gems!
-> END
