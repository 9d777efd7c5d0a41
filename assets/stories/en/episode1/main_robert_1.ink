// Episode 1, state 1: Robert sits alone at break.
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
#speaker:Robert
#speaker_portrait:robert_neutral
Do you like dinosaurs? I drew one this morning.
-> END
