// Episode 1, state 1: Erica noticed that Dennis is always left standing; the player can join her plan.
VAR helped_robert = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
At break the classroom is almost empty. Erica is at the window, watching the field.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Did you see? Tom only picks his friends for football. Dennis is always the last one standing there.
{helped_robert:
  #speaker:Erica
  #speaker_portrait:erica_happy
  You helped Robert this morning. I think you could help Dennis too.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  I don't want to make a fuss on my own. But two of us could.
}
* [What could we do?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  We could ask Tom to make fair teams. Or we could just play with Dennis ourselves.
  * * [Let's ask Tom together.]
    ~ kindness = kindness + 1
    #speaker:Erica
    #speaker_portrait:erica_happy
    Deal. You talk, I'll stand next to you and nod a lot.
  * * [I don't know if I dare.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Me neither. But think of Dennis standing there every single break.
* [Maybe Dennis doesn't want to play.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  He does! He brings his football boots every single day.
  #speaker:Erica
  #speaker_portrait:erica_sad
  Last week, when nobody picked him, he stood behind the goal and pretended to tie his laces. For the whole break.
- #speaker:Erica
#speaker_portrait:erica_happy
If we get Dennis into a team, I'll buy you a sticker. A shiny one.
#speaker:Erica
#speaker_portrait:erica_neutral
They're picking teams now, in front of the Math Class. Hurry!
-> END
