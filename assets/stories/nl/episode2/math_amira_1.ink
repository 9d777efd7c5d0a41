// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ik hoop dat niemand mijn eten uitlacht. Vorig jaar gebeurde dat wel.
* [Ik wil het graag proeven.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Echt? Kom me dan zoeken bij de lunch. Mijn vader heeft genoeg gemaakt voor tien mensen.
* [Wat deed je vorig jaar?]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Ik at op de wc, zodat niemand het zag. Dat wil ik niet nog eens.
- -> END
