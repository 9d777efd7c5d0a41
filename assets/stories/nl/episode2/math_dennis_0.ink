// Episode 2, state 0: Dennis brought a flag.
#speaker:Dennis
#speaker_portrait:dennis_neutral
#listener_portrait:empty
#voice:dennis_hello
Ik heb een vlag gemaakt. Mijn moeder zegt dat we familie hebben in drie landen!
#speaker:Dennis
#speaker_portrait:dennis_happy
Dus er staan drie kleuren op, een voor elk land. En een voetbal in het midden, natuurlijk.
-> END
