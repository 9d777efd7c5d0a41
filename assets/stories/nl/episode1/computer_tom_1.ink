// Episode 1, state 1: Tom throws Robert's books as a joke, and Robert leaves. The player can tell Tom the truth.
VAR told_tom = false
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:robert_sad
Kijk dit! Vangen, Robert!
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:ThrowBooks
Tom gooit Roberts boeken door het lokaal, de een na de ander.
#anime:leave_class
Robert raapt ze zonder iets te zeggen op en loopt het lokaal uit.
#anime:stop_anime
#speaker:Tom
#speaker_portrait:tom_neutral
Wat heeft hij nou? Het was maar een grapje.
* [Dat was niet grappig, Tom.]
  ~ told_tom = true
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  Het was maar een grapje... Was het zo erg?
  * * [Hoe zou jij je voelen als iedereen om jou lachte?]
    #speaker:Tom
    #speaker_portrait:tom_sad
    ...Niet zo fijn. Alsof ik onder de tafel wil kruipen.
  * * [Ga sorry tegen hem zeggen.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Nu? Dan ziet iedereen het... Oké. Misschien na de pauze.
  - - #speaker:Tom
  #speaker_portrait:tom_sad
  Zo had ik er nog niet over nagedacht.
* [Robert achterna gaan.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  #listener_portrait:empty
  Het gaat wel. Ik moest gewoon even weg. Bedankt dat je me achterna kwam.
* [Niets zeggen.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Wat nou? Iedereen lachte.
- #speaker:empty
#speaker_portrait:empty
Het is nu stil in het lokaal. De stoel van Robert is leeg, en een van zijn boeken ligt nog onder de verwarming.
-> END
