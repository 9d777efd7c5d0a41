// Episode 2, state 1: lunch in the Main Class; Ms Hale noticed how the morning went.
VAR stood_by_amira = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Lunch is in the Main Class today, so we can share our dishes.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  I heard what you did for Amira this morning. The whispering at the back stopped after that.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Amira was very quiet after her talk this morning. Some jokes stick for a long time.
}
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Remember: a dish you have never tasted is an adventure, not something to laugh at.
* [What if I don't like it?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Then you say "no, thank you", kindly. Not "yuck". One hurts, the other doesn't.
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  And you can still sit with the person who made it. Sharing a table matters more than sharing a dish.
* [I'm going to try everything!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  That's the spirit. Start with Dennis's mum's bread. I've heard it's famous.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Go on, then. The tables are ready, and there's an empty seat next to Amira.
-> END
