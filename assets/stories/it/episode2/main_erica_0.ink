// Episode 2, state 0: Erica is excited.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
Insegnerò a tutti un gioco di battimani di mia zia. Hai visto il vestito di Amira? È bellissimo.
-> END
