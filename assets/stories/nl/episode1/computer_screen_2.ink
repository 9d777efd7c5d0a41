// Episode 1, state 2: the class computer sends the player to Ms Hale.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Een nieuw bericht van juf Hale: "Kom even bij me langs in de hal voordat je naar huis gaat."
-> END
