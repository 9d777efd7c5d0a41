// Episode 2, state 2: the board after Culture Day.
VAR tried_food = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Someone has pinned Amira's recipe to the board, with a drawing of a dinosaur eating a vine leaf.
{tried_food:
  #speaker:empty
  Under the recipe: "Ask for seconds, they are the best part." It sounds like something you said.
- else:
  #speaker:empty
  Under the recipe: "Try one. Just one. You might be surprised."
}
-> END
