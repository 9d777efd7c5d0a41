// Episode 2, state 1: Robert remembers being teased. Scored question 4.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Vroeger lachten ze ook om mijn tekeningen. Het is vreselijk als iedereen staart.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Als iemand Amira zou pesten, hoeveel zou jij voor haar opkomen?
* [Ik weet het niet $img:i_do_not_know]
* [Een beetje $img:a_little]
* [Heel veel $img:a_lot]
* [Geen van deze $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_happy
Laten we dan allebei een oogje in het zeil houden.
-> END
