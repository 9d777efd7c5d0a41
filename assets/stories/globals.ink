// The story variables that every story of a scene shares. A story that reads or sets one of them declares it
// again with the same first value; the dialogue copies the shared values in when the story opens.
VAR kindness = 0
VAR helped_robert = false
VAR dennis_in_team = false
VAR amira_invited = false
VAR saw_robert_dino = false
VAR told_tom = false
VAR amira_counts = false
VAR with_erica = false
VAR stood_by_amira = false
VAR robert_showed = false
VAR tried_food = false
VAR dennis_bread = false
-> END
