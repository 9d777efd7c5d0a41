// Episode 1, state 2: the class computer sends the player to Ms Hale.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
A new message from Ms Hale: "Before you go home, come and see me in the Hall."
-> END
