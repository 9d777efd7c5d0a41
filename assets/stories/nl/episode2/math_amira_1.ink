// Episode 2, state 1: Amira is worried about lunch; the player can promise to try her food.
VAR tried_food = false
VAR stood_by_amira = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Amira houdt een grote ronde doos met twee handen vast. Het deksel gaat net niet dicht.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ik hoop dat niemand mijn eten belachelijk maakt. Vorig jaar deed iemand dat.
{stood_by_amira:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Maar vanochtend stond jij naast me. Dus misschien wordt het vandaag anders.
}
* [Ik wil het graag proeven.]
  ~ tried_food = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Echt? Kom me dan zoeken bij de lunch. Mijn vader heeft genoeg gemaakt voor tien mensen.
* [Wat deed je vorig jaar?]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Ik at op de wc zodat niemand het zag. Dat wil ik niet nog eens.
  * * [Dit jaar kun je bij ons eten.]
    ~ tried_food = true
    #speaker:Amira
    #speaker_portrait:amira_happy
    #voice:amira_thanks
    Bij jullie? Oké. Dan neem ik de grote doos mee. Die met het deksel dat niet dicht wil.
  * * [Dat klinkt eenzaam.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Dat was het ook. Het eten was wel lekker. Dat is het altijd. Het zijn alleen die blikken.
- #speaker:Amira
#speaker_portrait:amira_neutral
Ik wacht hier tot de anderen zitten. Dan kijk ik waar er plek is.
-> END
