// Episode 2, state 1: Robert remembers being teased. Scored question 4.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Anche dei miei disegni ridevano, una volta. È orribile quando tutti ti fissano.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Se qualcuno prendesse in giro Amira, quanto la difenderesti?
* [Non lo so $img:i_do_not_know]
* [Un po' $img:a_little]
* [Molto $img:a_lot]
* [Nessuna di queste $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_happy
Allora teniamo gli occhi aperti tutti e due.
-> END
