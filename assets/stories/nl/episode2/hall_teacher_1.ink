// Episode 2, state 1: lunch in the Main Class.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
De lunch is vandaag in het klaslokaal, zodat we onze gerechten kunnen delen.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Onthoud: een gerecht dat je nog nooit hebt geproefd is een avontuur, niet iets om om te lachen.
-> END
