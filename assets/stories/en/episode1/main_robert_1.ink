// Episode 1, state 1: Robert sits alone at break. Scored questions 2 and 4.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Robert is sitting alone on a bench while the others play.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Oh, it's you again. Thanks for this morning.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Hi. I'm just sitting here. It's quieter.
}
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
At lunch, where would you like to sit?
* [Near Robert $img:near_robert]
* [Near Erica and Dennis $img:near_erica_and_dennis]
* [Only with Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
If someone teased Robert, how much would you stand up for him?
* [I do not know $img:i_do_not_know]
* [A little $img:a_little]
* [A lot $img:a_lot]
* [None of these $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
Do you like dinosaurs? I drew one this morning.
-> END
