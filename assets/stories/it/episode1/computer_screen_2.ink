// Episode 1, state 2: the class computer sends the player to Ms Hale.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Un nuovo messaggio della signora Hale: "Prima di tornare a casa, passa da me nell'atrio."
-> END
