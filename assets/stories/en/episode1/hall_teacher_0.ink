// Episode 1, state 0: Ms Hale starts the week and asks the player to look out for Robert.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
#listener_portrait:empty
#voice:teacher_hello
#reset_Q2_Q4:yes
Good morning! A new week at Larkmoor School.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Robert had a hard time on Friday. Will you keep an eye out for him today?
* [Of course.]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Thank you. He is in the Main Class, near the window.
* [What happened?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  A few of the others laughed at him when he read out loud. He went very red and didn't say a word all afternoon.
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Maybe he will tell you more himself. He is in the Main Class.
* [Why me?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Because a classmate can do things a teacher can't. A smile from you counts more than ten from me.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
And there is football at break today. Some children always end up watching from the side.
* [Who always watches?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Dennis, most days. He has the best football boots in the class and hardly ever gets to use them.
* [I like football!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Then you know how good it feels to be picked. Keep that feeling in mind at break.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Oh, and Erica is starting a drawing club. She's looking for members, so ask her about it.
#speaker:Ms Hale
#speaker_portrait:teacher_happy
See you in class!
-> END
