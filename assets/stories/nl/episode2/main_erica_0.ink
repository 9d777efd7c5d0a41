// Episode 2, state 0: Erica is excited.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
Ik ga iedereen een klapspel van mijn tante leren. Heb je de jurk van Amira gezien? Hij is prachtig.
-> END
