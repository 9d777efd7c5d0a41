// Episode 1, state 0: Tom is captain today and only wants the fast ones.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
I'm captain at football today. Everyone wants to be in my team!
#speaking:left
Ha ha!
#speaker:Tom
#speaker_portrait:tom_neutral
I'll only pick the fast ones, obviously. I want to win.
* [What about Dennis?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Dennis? He runs like a penguin!
  * * [He's a good goalkeeper, though.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Is he? I've never seen him in goal. Nobody ever puts him there.
  * * [That's not a nice thing to say.]
    #speaker:Tom
    #speaker_portrait:tom_sad
    Okay, okay. It was just a joke. He doesn't have to hear it.
* [Everyone should get a turn.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Hmm. That's what Ms Hale always says. But then we lose.
* [Say nothing.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  See? You agree with me.
- #speaker:Tom
#speaker_portrait:tom_sad
Last time we lost, my brother laughed at me all evening. I don't want that again.
* [So you know how it feels to be laughed at.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  ...Yeah. I do. Hmm. I'll think about the teams.
* [Winning isn't everything.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Says someone who never has to play against my brother!
- #speaker:Tom
#speaker_portrait:tom_neutral
Anyway, see you at break.
-> END
