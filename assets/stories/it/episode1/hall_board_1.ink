// Episode 1, state 1: the notice board points to the football game.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un cartellone: "Calcio all'intervallo: possono giocare tutti!" Sotto qualcuno ha scarabocchiato "tranne i lenti".
#speaker:empty
Non sembra giusto. Dennis è nell'aula di matematica.
-> END
