// Episode 1, state 1: Robert sits alone at break. Scored questions 2 and 4.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Robert zit alleen op een bankje terwijl de anderen spelen.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  O, ben jij het weer. Bedankt voor vanochtend.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Hoi. Ik zit hier gewoon. Het is hier rustiger.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Waar wil je zitten bij de lunch?
* [Bij Robert $img:near_robert]
* [Bij Erica en Dennis $img:near_erica_and_dennis]
* [Alleen bij Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Als iemand Robert zou pesten, hoeveel zou jij voor hem opkomen?
* [Ik weet het niet $img:i_do_not_know]
* [Een beetje $img:a_little]
* [Heel veel $img:a_lot]
* [Geen van deze $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
Hou je van dinosaurussen? Ik heb er vanochtend een getekend.
-> END
