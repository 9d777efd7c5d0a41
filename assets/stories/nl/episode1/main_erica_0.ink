// Episode 1, state 0: Erica is busy.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Hoi! Ik wil mijn tekening afmaken voor de les begint.
#speaker:Erica
Robert zit daar. Hij kan heel goed dinosaurussen tekenen, maar hij laat ze aan niemand zien.
* [Waarom laat hij ze niet zien?]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Vorig jaar lachte iemand om een tekening en noemde hem Dino-jongen. Daarna liet hij ze niet meer zien.
* [Mag ik jouw tekening zien?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Het is een paard! Nou ja, het moet een paard voorstellen. Robert weet vast hoe je de benen goed tekent.
- -> END
