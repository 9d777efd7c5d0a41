// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
I hope nobody makes fun of my food. Last year someone did.
* [I'd like to try it.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Really? Then come and find me at lunch. My dad made enough for ten people.
* [What did you do last year?]
  #speaker:Amira
  #speaker_portrait:amira_sad
  I ate in the toilets so nobody would see. I don't want to do that again.
- -> END
