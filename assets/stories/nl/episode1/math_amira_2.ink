// Episode 1, state 2: Amira kept the score; the game was fair or it was not.
VAR dennis_in_team = false
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ik heb elk doelpunt opgeschreven.
{dennis_in_team:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Eindstand: vier-vier. Toch nog een eerlijk spel! En Dennis hield een strafschop tegen.
- else:
  #speaker:Amira
  #speaker_portrait:amira_sad
  Eindstand: negen-nul. Dat is geen wedstrijd, dat is een lijstje.
}
{amira_counts:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Tom zegt dat ik nu elke pauze de teams mag aftellen. Mijn schrift heeft een nieuwe baan!
}
#speaker:Amira
#speaker_portrait:amira_neutral
Wat zal ik onderaan de bladzijde schrijven?
* ["Iedereen deed mee."]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Ik schrijf het groot. En de volgende keer wil ik dat het voor de hele klas klopt.
* ["Volgende keer: eerlijke teams."]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Goed idee. Een geheugensteuntje voor Tom. Ik onderstreep het twee keer.
- #speaker:Amira
#speaker_portrait:amira_happy
Tot morgen. Ik tel je mee.
-> END
