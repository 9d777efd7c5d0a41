// Episode 1, state 2: Robert after the book throwing; how his day went depends on the player.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR told_tom = false
{helped_robert:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Today was bad, but you were there. That helped.
- else:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  I just want to go home today.
}
{told_tom:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Tom said sorry. He never says sorry. Did you say something to him?
}
{saw_robert_dino:
  #speaker:Robert
  #speaker_portrait:robert_happy
  I drew you a stegosaurus. It's a bit wobbly, but it's yours.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Erica asked me to come to drawing club. I don't know if I should.
* [Go! I'll come too.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Really? Then it's not scary. Thursday, then.
* [What are you afraid of?]
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  That they'll call me Dino Boy again. But Erica says nobody there laughs at anyone.
  * * [If anyone does, I'll stand next to you.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    #voice:robert_thanks
    Okay. Then I'll go. I'll bring my best triceratops.
  * * [Erica is right.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    I hope so. I'll think about it tonight.
- #speaker:Robert
#speaker_portrait:robert_neutral
I'm going home now. My mum is making pancakes. Pancakes fix most days.
-> END
