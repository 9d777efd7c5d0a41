// Episode 1, state 0: Ms Hale starts the week.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Goedemorgen! Een nieuwe week op de Larkmoor School.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Robert had het vrijdag moeilijk. Wil jij vandaag een beetje op hem letten?
* [Natuurlijk.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Dank je. Hij zit in het klaslokaal, bij het raam.
* [Wat is er gebeurd?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Een paar anderen lachten hem uit toen hij hardop voorlas. Misschien vertelt hij het je zelf. Hij zit in het klaslokaal.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Tot straks in de klas!
-> END
