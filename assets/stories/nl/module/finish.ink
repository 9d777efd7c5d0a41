// The room server reported the end of the game before the time ran out.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Het spel is afgelopen! Elk team heeft zijn deel gedaan.
#speaker:empty
Tik op de knop om te zien wat er met de heks is gebeurd.
-> END
