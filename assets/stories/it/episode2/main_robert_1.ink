// Episode 2, state 1: Robert remembers being teased.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Anche dei miei disegni ridevano, una volta. È orribile quando tutti ti fissano.
#speaker:Robert
#speaker_portrait:robert_happy
Allora teniamo gli occhi aperti tutti e due.
-> END
