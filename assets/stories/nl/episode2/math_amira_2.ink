// Episode 2, state 2: Amira after lunch; how her day ended depends on the player.
VAR amira_invited = false
VAR tried_food = false
#speaker:Amira
#speaker_portrait:amira_happy
#listener_portrait:empty
Vandaag begon slecht, maar het is niet slecht geëindigd.
{amira_invited:
  #speaker:Amira
  #speaker_portrait:amira_happy
  #voice:amira_thanks
  Toen je me wenkte, moest ik bijna huilen. Op de goede manier. Dank je dat je zo aardig was.
- else:
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Bij de lunch zat ik aan het eind van de tafel. Toen kwam Robert een hapje vragen. Heel hard. Iedereen lachte, maar met ons mee.
}
{tried_food:
  #speaker:Amira
  #speaker_portrait:amira_happy
  En de doos is leeg! Mijn vader zal zo trots zijn. Ik vertel hem dat jij er twee hebt gehad.
}
#speaker:Amira
#speaker_portrait:amira_neutral
Zelfs Tom kwam na de lunch bij ons aan tafel. Hij vroeg wat de vogel op mijn mouw betekent. Dat heeft nog nooit iemand me gevraagd.
#speaker:Amira
#speaker_portrait:amira_neutral
Op de volgende Cultuurdag wil ik mijn oma meenemen. Denk je dat de klas dat leuk vindt?
* [Ja! Ze kan ons over de jurk vertellen.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Dat zou ze geweldig vinden. Niemand vertelt het verhaal van de vogel op de mouw zo mooi als zij.
* [Neemt ze eten mee?]
  #speaker:Amira
  #speaker_portrait:amira_happy
  #speaking:left
  Ha! Ze neemt genoeg mee voor de hele school. Niemand gaat met honger weg bij de tafel van mijn oma.
- #speaker:Amira
#speaker_portrait:amira_happy
Ik ga de vogel van mijn mouw tekenen voor het prikbord. Dan kan iedereen zien hoe hij er van dichtbij uitziet.
-> END
