// Episode 2, state 0: Culture Day begins; Ms Hale tells the player that Amira is nervous.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Welcome to Culture Day! Everyone has brought something from home: a song, a game, a dish or clothes.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Amira is showing something from her family today. She is a bit nervous. She is in the Math Class.
* [Why is she nervous?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Last year some children asked her where she is "really" from, again and again. She was born here, just like you.
* [What did you bring, Ms Hale?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  My grandfather's old fishing hat! It smells a bit of the sea. Every family has its own stories.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Will you keep an eye on how Amira's morning goes?
* [Yes, I'll go and see her.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Thank you. Sometimes just standing near someone tells them they are not alone.
* [What should I do if someone makes jokes?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  You don't have to make a speech. "That's not funny" is enough. Or go and stand next to her.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Today we listen to each other's stories. Even the ones that sound new or strange at first.
-> END
