// Episode 1, state 2: the notice board at the end of the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een nieuw briefje: "Gevonden: het etui met de blauwe dinosaurus. Dank je wel!" Juf Hale is in de hal.
-> END
