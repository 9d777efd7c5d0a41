// Episode 2, state 0: Tom builds the class game, and repeats a joke about Amira's dress.
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
We're building a game about a witch for this afternoon. You'll see.
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Did you see Amira's dress? Somebody said it looks like a curtain. Ha!
* [It was her grandmother's dress.]
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  Oh. I didn't know that. My grandma has a hat that we only wear at weddings. I'd hate it if people laughed at it.
  * * [Then don't repeat the joke.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Okay. I won't. And if someone else says it, I'll tell them about my grandma's hat.
  * * [You could tell Amira about the hat.]
    #speaker:Tom
    #speaker_portrait:tom_happy
    Maybe! It's got a feather on it as long as my arm. She'd like that.
* [Laugh along.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  See? It's funny.
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Although... she looked really upset. Maybe it's only funny for us.
- #speaker:Tom
#speaker_portrait:tom_neutral
Anyway. The game. Can everyone play? That's the whole trick of it. You'll see this afternoon.
-> END
