// Episode 2, state 0: Tom and the class computer game.
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
Stiamo costruendo un gioco su una strega per oggi pomeriggio. Vedrai.
* [Possono giocare tutti?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Devono giocare tutti. È proprio questo il trucco.
* [Fa paura?]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Un po'. Ma solo se giochi senza gli altri.
- -> END
