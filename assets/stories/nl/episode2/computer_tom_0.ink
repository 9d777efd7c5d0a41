// Episode 2, state 0: Tom builds the class game, and repeats a joke about Amira's dress.
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
We maken een spel over een heks voor vanmiddag. Je zult het zien.
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Heb je de jurk van Amira gezien? Iemand zei dat hij op een gordijn lijkt. Ha!
* [Het was de jurk van haar oma.]
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  O. Dat wist ik niet. Mijn oma heeft een hoed die we alleen op bruiloften dragen. Ik zou het vreselijk vinden als mensen daarom lachten.
  * * [Vertel die grap dan niet verder.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Oké. Doe ik niet. En als iemand anders het zegt, vertel ik over de hoed van mijn oma.
  * * [Je zou Amira over de hoed kunnen vertellen.]
    #speaker:Tom
    #speaker_portrait:tom_happy
    Misschien! Er zit een veer op zo lang als mijn arm. Dat zou ze leuk vinden.
* [Meelachen.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Zie je? Het is grappig.
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Al keek ze wel echt verdrietig. Misschien is het alleen grappig voor ons.
- #speaker:Tom
#speaker_portrait:tom_neutral
Hoe dan ook. Het spel. Kan iedereen meedoen? Dat is precies de truc. Vanmiddag zie je het.
-> END
