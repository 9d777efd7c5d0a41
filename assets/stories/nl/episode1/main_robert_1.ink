// Episode 1, state 1: Robert sits alone at break.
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
#speaker:Robert
#speaker_portrait:robert_neutral
Hou je van dinosaurussen? Ik heb er vanochtend een getekend.
-> END
