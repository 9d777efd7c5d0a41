// Episode 2, state 2: Dennis plays Tom's game.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_thanks
Il gioco di Tom è fantastico. Si vince solo se aiutano tutti quelli della classe.
-> END
