// Episode 2, state 0: Erica is excited about her clapping game and Amira's dress.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
I'm going to teach everyone a clapping game from my aunt. Have you seen Amira's dress? It's beautiful.
* [Teach me the clapping game!]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #speaking:left
  Clap, clap, cross, knees, clap! No, your other left! Ha ha, you'll get it.
* [Some kids laughed at Amira's dress.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  I know. I heard them. It's so unfair, she's been looking forward to today for weeks.
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Let's make sure she has a good lunch at least.
* [Why is Amira's dress special?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Her grandmother sewed every flower on it by hand. It took her a whole winter. Imagine wearing a whole winter!
- #speaker:Erica
#speaker_portrait:erica_neutral
I'll save Amira a seat at lunch. Will you come and sit with us too?
* [Yes, save me a seat too.]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Done. Three seats, one table, zero jokes.
* [I'm sitting with Tom.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Okay. Then maybe bring Tom along. There's room for everyone.
- -> END
