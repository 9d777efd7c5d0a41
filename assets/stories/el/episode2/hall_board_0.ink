// Episode 2, state 0: the Culture Day poster.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Μια μεγάλη αφίσα: "Ημέρα Πολιτισμού! Από πού κατάγονται οι οικογένειές μας;" Είναι γεμάτη μικρές χάρτινες σημαίες.
-> END
