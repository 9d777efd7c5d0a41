// Episode 2, state 1: Robert remembers being teased. Scored question 4.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
People used to laugh at my drawings too. It's horrible when everyone stares.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
If someone teased Amira, how much would you stand up for her?
* [I do not know $img:i_do_not_know]
* [A little $img:a_little]
* [A lot $img:a_lot]
* [None of these $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_happy
Let's both keep an eye out, then.
-> END
