// Episode 2, state 1: Robert remembers being teased and wants to look out for Amira.
VAR robert_showed = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The Main Class smells of twenty different lunches. Robert is sitting near the door with his folder on his knees.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
People used to laugh at my drawings too. It's horrible when everyone stares.
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  But this afternoon I'm showing them anyway. Because you'll be there.
}
* [What helped you back then?]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Erica sat next to me the next day and asked me to draw her a horse. She didn't say anything about it. She was just there.
  * * [Then let's just be there for Amira.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Yes. No big speeches. Just a seat and a "hi". That's what works.
  * * [Erica sounds like a good friend.]
    #speaker:Robert
    #speaker_portrait:robert_neutral
    She is. And the horse was terrible, by the way. She draws horses like sausages with legs.
* [Let's look out for Amira together.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Yes. If anyone laughs at her lunch, I'll ask for a bite. Loudly.
- #speaker:Robert
#speaker_portrait:robert_neutral
Look, Amira is standing in the doorway with her lunch box. Erica is already waving.
-> END
