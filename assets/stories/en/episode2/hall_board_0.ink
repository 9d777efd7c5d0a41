// Episode 2, state 0: the Culture Day poster; the player can pin a flag.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A big poster: "Culture Day! Where do our families come from?" It is covered in little paper flags.
* [Pin a flag for your own family.]
  #speaker:empty
  You pin your flag between Dennis's three colours and Amira's little bird. They look good together.
* [Count the flags.]
  #speaker:empty
  Twenty-five pupils, thirty-one flags. Some families come from more than one place.
- -> END
