// Episode 2, state 2: Robert and the recipe; whether he showed his drawings depends on the player.
VAR robert_showed = false
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_happy
  #listener_portrait:empty
  #voice:robert_thanks
  I showed the whole class! Nobody laughed. Sam asked me to draw him a T-rex.
- else:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  #listener_portrait:empty
  I didn't show the class in the end. But I showed Erica and Amira, and that was nice too.
}
#speaker:Robert
#speaker_portrait:robert_happy
I drew a dinosaur for Amira's recipe card. She laughed, the nice kind of laughing.
* [There are two kinds of laughing?]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Sure. Laughing with someone and laughing at someone. The first one feels warm. The second one feels cold.
* [Can you draw one for me too?]
  #speaker:Robert
  #speaker_portrait:robert_happy
  I'll draw you a diplodocus. It has the longest neck, so it can see everyone from up there.
- #speaker:Robert
#speaker_portrait:robert_neutral
A week ago I didn't show anyone my drawings. Now half the class wants one. Funny how that goes.
-> END
