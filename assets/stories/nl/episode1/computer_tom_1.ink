// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Kijk! Vangen, Robert!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Tom gooit Roberts boeken door het lokaal, het ene na het andere.
#anime:leave_class
Robert raapt ze zonder iets te zeggen op en loopt het lokaal uit.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
Wat heeft hij nou? Het was maar een grapje.
* [Dat was niet grappig, Tom.]
  #speaker:Tom
  #speaker_portrait:tom_sad
  Het was maar een grapje... Was het echt zo erg?
* [Niets zeggen.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Wat? Iedereen moest lachen.
- -> END
