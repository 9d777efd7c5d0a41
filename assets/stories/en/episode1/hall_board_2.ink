// Episode 1, state 2: the notice board at the end of the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A new note: "Found: the pencil case with the blue dinosaur. Thank you!" Ms Hale is in the Hall.
-> END
