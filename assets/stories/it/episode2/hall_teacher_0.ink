// Episode 2, state 0: Culture Day begins.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Benvenuti alla festa delle culture! Ognuno ha portato qualcosa da casa: una canzone, un gioco, un piatto o dei vestiti.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Oggi Amira ci mostra qualcosa della sua famiglia. È un po' agitata. È nell'aula di matematica.
-> END
