// Episode 2, state 2: Erica's clapping game, mixed with Amira's.
VAR amira_invited = false
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
Amira kent mijn klapspel al, maar met andere woorden! We mengen de twee versies.
{amira_invited:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Ze zegt dat ze het me nooit had verteld als jij haar bij de lunch niet had gewenkt.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Ik kwam er per ongeluk achter, toen ik haar het in haar eentje hoorde neuriën in de gang.
}
* [Mag ik meedoen?]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #voice:erica_thanks
  Ja! Met z'n drieën is het nog leuker. Het stukje van Amira gaat klap, knip, klap. Klaar?
* [Wat betekenen de woorden?]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Die van haar gaan over een vogel die over de zee vliegt. Die van mij over een kat die kaas steelt. Samen slaan ze nergens op, en dat is juist leuk.
- #speaker:Erica
#speaker_portrait:erica_happy
Morgen leren we de nieuwe versie aan de hele klas. Zelfs aan Tom. Vooral aan Tom.
-> END
