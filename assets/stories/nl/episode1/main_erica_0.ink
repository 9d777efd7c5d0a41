// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Hoi! Ik wil mijn tekening afmaken voor de les begint.
#speaker:Erica
Robert zit daar. Hij kan heel goed dinosaurussen tekenen, maar hij laat ze aan niemand zien.
-> END
