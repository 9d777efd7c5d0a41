// Episode 2, state 2: the board after Culture Day.
VAR tried_food = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Qualcuno ha appeso in bacheca la ricetta di Amira, con il disegno di un dinosauro che mangia una foglia di vite.
{tried_food:
  #speaker:empty
  Sotto la ricetta: "Chiedete il bis, è la parte migliore." Sembra una cosa che hai detto tu.
- else:
  #speaker:empty
  Sotto la ricetta: "Assaggiane una. Solo una. Potresti sorprenderti."
}
-> END
