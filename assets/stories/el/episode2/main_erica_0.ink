// Episode 2, state 0: Erica is excited.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
Θα μάθω σε όλους ένα παιχνίδι με παλαμάκια από τη θεία μου. Είδες το φόρεμα της Αμίρα; Είναι πανέμορφο.
-> END
