// Episode 1, state 0: Ms Hale starts the week.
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
  A few of the others laughed at him when he read out loud. Maybe he will tell you himself. He is in the Main Class.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
See you in class!
-> END
