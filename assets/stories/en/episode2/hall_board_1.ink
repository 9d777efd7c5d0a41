// Episode 2, state 1: the lunch list.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
The lunch list: bread from Dennis's mum, a clapping game from Erica, and "Amira: a surprise!"
* [Write your own name on the list.]
  #speaker:empty
  You write your name and "I'll try everything" next to it. Someone has already drawn a smiley beside it.
* [Read the small print.]
  #speaker:empty
  At the bottom, in Ms Hale's writing: "Everyone sits with someone today."
- -> END
