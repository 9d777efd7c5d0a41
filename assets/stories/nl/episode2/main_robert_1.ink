// Episode 2, state 1: Robert remembers being teased.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Vroeger lachten ze ook om mijn tekeningen. Het is vreselijk als iedereen staart.
#speaker:Robert
#speaker_portrait:robert_happy
Laten we dan allebei een oogje in het zeil houden.
-> END
