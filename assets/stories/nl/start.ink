// The story scene's opening: how to play.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
Hallo, en welkom op de Larkmoor School! Ik ben juf Hale, jullie juf.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Loop rond in de hal en de lokalen. Tik op een klasgenoot om te praten.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Als er een tekstballonnetje boven iemand verschijnt, heeft die persoon iets nieuws te vertellen. Fijne dag!
-> END
