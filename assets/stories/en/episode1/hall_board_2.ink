// Episode 1, state 2: the notice board at the end of the day.
VAR helped_robert = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A new note: "Found: the pencil case with the blue dinosaur. Thank you!"
{helped_robert:
  #speaker:empty
  Next to it Robert has drawn a little dinosaur giving a thumbs up. It looks a lot like you.
- else:
  #speaker:empty
  The note is signed with a small "R". Robert must have found it himself.
}
#speaker:empty
Ms Hale is in the Hall.
-> END
