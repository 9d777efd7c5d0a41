// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
I said sorry to Robert. I didn't think it would make him leave. I'll try to be a better captain.
#speaker:Tom
#speaker_portrait:tom_neutral
Do you think he'll forgive me?
* [Ask him yourself tomorrow.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Yeah. I'll bring him one of my dinosaur stickers.
* [Maybe, if you stop the jokes.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  I will. I promise.
- -> END
