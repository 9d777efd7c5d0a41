// Episode 2, state 2: Erica's clapping game.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Η Αμίρα ξέρει ήδη το παιχνίδι μου με τα παλαμάκια, αλλά με άλλα λόγια! Ανακατεύουμε τις δύο εκδοχές.
-> END
