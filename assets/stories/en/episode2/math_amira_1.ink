// Episode 2, state 1: Amira is worried about lunch; the player can promise to try her food.
VAR tried_food = false
VAR stood_by_amira = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Amira is holding a big round box with both hands. The lid doesn't quite close.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
I hope nobody makes fun of my food. Last year someone did.
{stood_by_amira:
  #speaker:Amira
  #speaker_portrait:amira_happy
  But this morning you stood with me. So maybe today will be different.
}
* [I'd like to try it.]
  ~ tried_food = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Really? Then come and find me at lunch. My dad made enough for ten people.
* [What did you do last year?]
  #speaker:Amira
  #speaker_portrait:amira_sad
  I ate in the toilets so nobody would see. I don't want to do that again.
  * * [This year you can eat with us.]
    ~ tried_food = true
    #speaker:Amira
    #speaker_portrait:amira_happy
    #voice:amira_thanks
    With you? Okay. I'll bring the big box, then. The one with the lid that doesn't close.
  * * [That sounds lonely.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    It was. The food was good, though. It's always good. It's just the looks.
- #speaker:Amira
#speaker_portrait:amira_neutral
I'll wait here until the others have sat down. Then I'll see where there's room.
-> END
