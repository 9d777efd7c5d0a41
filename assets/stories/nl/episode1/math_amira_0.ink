// Episode 1, state 0: Amira counts the chairs, one for everyone; she could help make fair teams.
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Sst, ik tel de stoelen voor juf Hale. Drieëntwintig, vierentwintig...
#speaker:Amira
#speaker_portrait:amira_happy
Vijfentwintig! Een stoel voor iedereen, dan hoeft niemand te staan.
* [Kun jij in de pauze ook de voetbalteams aftellen?]
  ~ amira_counts = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Een-twee, een-twee, zodat de teams gelijk zijn? Heel graag. Ik neem mijn schrift mee.
* [Waarom is dat zo belangrijk?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Omdat er toen ik nieuw was geen stoel voor mij was. Ik stond de hele ochtend achterin.
  * * [Dat moet vreselijk gevoeld hebben.]
    #speaker:Amira
    #speaker_portrait:amira_sad
    Ja. Iedereen keek naar me, en niemand schoof op. Toen haalde Erica een krukje uit de bibliotheek.
  * * [Nu zorg jij dat het nooit meer gebeurt.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Precies. Stoelen zijn nu mijn taak. En misschien voetbalteams, als Tom me laat.
- #speaker:Amira
#speaker_portrait:amira_neutral
Vijfentwintig. Goed zo. Nu kan ik ook gaan zitten.
-> END
