// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Did you see? Tom only picks his friends for football. Dennis is always the last one standing there.
* [What could we do?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  We could ask Tom to make fair teams. Or we could just play with Dennis ourselves.
* [Maybe Dennis doesn't want to play.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  He does! He brings his football boots every single day.
- -> END
