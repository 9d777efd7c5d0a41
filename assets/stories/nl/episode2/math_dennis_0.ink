// Episode 2, state 0: Dennis brought a flag with three colours.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
Ik heb een vlag gemaakt. Mijn moeder zegt dat we familie hebben in drie landen!
#speaker:Dennis
#speaker_portrait:dennis_happy
Dus er staan drie kleuren op, een voor elk land. En natuurlijk een voetbal in het midden.
* [Welke kleur vind je het mooist?]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Groen, voor het dorp van mijn opa. Hij heeft geiten. Echte geiten! Eentje eet sokken.
* [Heeft iemand om je vlag gelachen?]
  #speaker:Dennis
  #speaker_portrait:dennis_neutral
  Nee. Maar wel om de jurk van Amira. Dat vond ik niet leuk. Ik weet hoe dat voelt.
* [Mag ik hem vasthouden?]
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  Voorzichtig, de lijm is nog nat. Houd hem hoog! Nu ben jij de vaandeldrager van mijn familie.
- #speaker:Dennis
#speaker_portrait:dennis_neutral
Amira heeft een jurk meegenomen, ik een vlag, Robert dinosaurussen. Ieders familie is een beetje anders. Dat is juist het leukste.
- -> END
