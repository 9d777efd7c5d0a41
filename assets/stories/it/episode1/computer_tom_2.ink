// Episode 1, state 2: Tom thinks it over.
#speaker:Tom
#speaker_portrait:tom_sad
#listener_portrait:empty
#voice:tom_thanks
Ho chiesto scusa a Robert. Non pensavo che se ne sarebbe andato. Proverò a essere un capitano migliore.
-> END
