// Episode 1, state 1: Robert sits alone at break; he may show the player a drawing.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:sitting_on_the_sidelines
Robert is sitting alone on a bench while the others play.
{helped_robert:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Oh, it's you again. Thanks for this morning. I found my pencil case because of you.
- else:
  #anime:stop_anime
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Hi. I'm just sitting here. It's quieter.
}
#speaker:Robert
#speaker_portrait:robert_neutral
I've got my sketchbook. I don't really show it to people, though.
* [Can I see one? I won't laugh.]
  ~ saw_robert_dino = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_happy
  Okay... This is a triceratops. It has three horns, see? It's eating a fern.
  * * [It's amazing. You should show Erica.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Erica? She's nice. Maybe I will. If you come with me.
  * * [Can you teach me how to draw one?]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Sure! You start with a big potato shape. Everything is a potato at first.
* [Come and watch the football with me.]
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Watching is okay. As long as nobody makes me play. I'm rubbish at kicking.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Dennis will be there. He always ends up at the side too. Maybe we can cheer for him, if he plays.
* [Leave him alone.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Okay. Bye, then.
- #speaker:empty
#speaker_portrait:empty
On the field, Tom is starting to pick the teams. Dennis is standing at the very end of the line.
-> END
