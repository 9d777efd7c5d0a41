// Episode 1, state 0: Amira is counting.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Sst, ik tel de stoelen voor juf Hale. Drieëntwintig, vierentwintig...
#speaker:Amira
#speaker_portrait:amira_happy
Vijfentwintig! Een stoel voor iedereen, dan hoeft niemand te staan.
-> END
