// Episode 2, state 0: Erica is excited about her clapping game and Amira's dress.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
Ik ga iedereen een klapspel van mijn tante leren. Heb je de jurk van Amira gezien? Hij is prachtig.
* [Leer mij het klapspel!]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #speaking:left
  Klap, klap, kruisen, knieën, klap! Nee, je andere links! Haha, het lukt je wel.
* [Sommige kinderen lachten om de jurk van Amira.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Ik weet het. Ik hoorde ze. Het is zo oneerlijk, ze keek al weken uit naar vandaag.
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Laten we zorgen dat ze in elk geval een fijne lunch heeft.
- -> END
