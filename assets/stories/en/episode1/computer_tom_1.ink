// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves. The player can tell Tom the truth.
VAR told_tom = false
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Watch this! Catch, Robert!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Tom throws Robert's books across the room, one after the other.
#anime:leave_class
Robert picks them up without a word and walks out of the room.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
What's his problem? It was only a joke.
* [That wasn't funny, Tom.]
  ~ told_tom = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  It was just a joke... Was it that bad?
  * * [How would you feel if everyone laughed at you?]
    #speaker:Tom
    #speaker_portrait:tom_sad
    ...Not great. Like wanting to hide under the table.
  * * [Go and say sorry to him.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Now? Everyone will see... Okay. Maybe after break.
  - - #speaker:Tom
  #speaker_portrait:tom_sad
  I didn't think about it like that.
* [Go after Robert.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  #listener_portrait:empty
  I'm fine. I just needed to get out. Thanks for coming after me.
* [Say nothing.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  What? Everybody laughed.
- #speaker:empty
#speaker_portrait:empty
The room is quiet now. Robert's chair is empty, and one of his books is still lying under the radiator.
-> END
