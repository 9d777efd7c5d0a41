// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η οθόνη δείχνει έναν παγκόσμιο χάρτη. Μικρές πινέζες δείχνουν από πού κατάγονται οι οικογένειες της τάξης. Έχει πινέζες παντού.
-> END
