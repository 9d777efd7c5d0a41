// Episode 1, state 0: Erica draws a horse and tells the player why Robert hides his drawings.
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:empty
#voice:erica_hello
Hoi! Ik probeer mijn tekening af te maken voor de les begint.
#speaker:Erica
Robert zit daar. Hij kan heel goed dinosaurussen tekenen, maar hij laat ze nooit aan iemand zien.
* [Waarom laat hij ze niet zien?]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Vorig jaar lachte iemand om een tekening en noemde hem Dinojongen. Daarna liet hij ze niet meer zien.
  * * [Dat is een gemene bijnaam.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Ja. En het gekke is: zijn dinosaurussen zijn de mooiste tekeningen van de klas.
  * * [Misschien laat hij ze ooit weer zien.]
    #speaker:Erica
    #speaker_portrait:erica_happy
    Misschien, als iemand het hem aardig vraagt. En niet lacht.
* [Mag ik jouw tekening zien?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Het is een paard! Nou ja, dat moet het voorstellen. Robert zou weten hoe je de benen mooier maakt.
- #speaker:Erica
#speaker_portrait:erica_neutral
O, daar is de bel. Ga hem maar even gedag zeggen, als je wilt.
-> END
