// Episode 2, state 2: the board after Culture Day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Qualcuno ha appeso in bacheca la ricetta di Amira, con il disegno di un dinosauro che mangia una foglia di vite.
-> END
