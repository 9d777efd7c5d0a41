// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Ciao! Sto cercando di finire il mio disegno prima della lezione.
#speaker:Erica
Robert si siede lì. È bravissimo a disegnare dinosauri, ma non li fa mai vedere a nessuno.
-> END
