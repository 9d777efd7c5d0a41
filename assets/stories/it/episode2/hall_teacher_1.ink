// Episode 2, state 1: lunch in the Main Class.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Oggi si pranza nell'aula principale, così possiamo condividere i nostri piatti.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Ricordate: un piatto che non avete mai assaggiato è un'avventura, non una cosa da prendere in giro.
-> END
