// Episode 1, state 2: Tom thinks it over; what the player told him earlier shows.
VAR told_tom = false
VAR dennis_in_team = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Het computerlokaal aan het eind van de dag. Tom zit achter de klascomputer, maar hij speelt niets.
{told_tom:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_sad
  #voice:tom_thanks
  Ik heb sorry gezegd tegen Robert. Je had gelijk, het was niet grappig. Hij zei dat het oké was, maar ik zag dat het niet echt zo was.
- else:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Robert heeft de hele middag met niemand gepraat. Iedereen lachte, dus het was toch oké... toch?
}
{dennis_in_team:
  #speaker:Tom
  #speaker_portrait:tom_happy
  En Dennis heeft drie ballen tegengehouden! Ik wist niet dat hij dat kon.
- else:
  #speaker:Tom
  #speaker_portrait:tom_neutral
  We wonnen met negen-nul. Eigenlijk was het best saai.
}
#speaker:Tom
#speaker_portrait:tom_neutral
Denk je dat Robert morgen nog boos is?
* [Vraag het hem morgen zelf.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Ja. Ik neem een van mijn dinosaurusstickers voor hem mee. Hij houdt van dinosaurussen, toch?
* [Misschien, als je stopt met die grappen.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Dat doe ik. Echt waar. Een aanvoerder moet voor zijn team zorgen, niet erom lachen.
- #speaker:Tom
#speaker_portrait:tom_neutral
Aanvoerder zijn is moeilijker dan ik dacht. Je moet aan iedereen denken, niet alleen aan de snelle.
-> END
