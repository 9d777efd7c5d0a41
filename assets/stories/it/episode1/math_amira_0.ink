// Episode 1, state 0: Amira counts the chairs, one for everyone; she could help make fair teams.
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Shh, sto contando le sedie per la maestra Hale. Ventitré, ventiquattro...
#speaker:Amira
#speaker_portrait:amira_happy
Venticinque! Una sedia per ognuno, così nessuno deve stare in piedi.
* [Potresti contare anche le squadre di calcio a ricreazione?]
  ~ amira_counts = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Uno-due, uno-due, così le squadre sono pari? Mi piacerebbe tanto. Porto il mio quaderno.
* [Perché è così importante?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Perché quando ero nuova non c'era una sedia per me. Sono rimasta in piedi in fondo tutta la mattina.
  * * [Dev'essere stato orribile.]
    #speaker:Amira
    #speaker_portrait:amira_sad
    Sì. Tutti mi guardavano e nessuno si spostava. Poi Erica ha portato uno sgabello dalla biblioteca.
  * * [Adesso sei tu a fare in modo che non succeda più.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Esatto. Adesso le sedie sono compito mio. E forse le squadre di calcio, se Tom me lo lascia fare.
- #speaker:Amira
#speaker_portrait:amira_neutral
Venticinque. Bene. Adesso posso sedermi anch'io.
-> END
