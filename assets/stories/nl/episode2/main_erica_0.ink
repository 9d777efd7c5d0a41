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
* [Waarom is de jurk van Amira bijzonder?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Haar oma heeft elke bloem er met de hand op genaaid. Dat kostte haar een hele winter. Stel je voor dat je een hele winter draagt!
- #speaker:Erica
#speaker_portrait:erica_neutral
Ik houd bij de lunch een plekje vrij voor Amira. Kom jij ook bij ons zitten?
* [Ja, houd voor mij ook een plekje vrij.]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Geregeld. Drie plekken, één tafel, nul grappen.
* [Ik zit bij Tom.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Oké. Neem Tom dan misschien mee. Er is plek voor iedereen.
- -> END
