// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ελπίζω να μην κοροϊδέψει κανείς το φαγητό μου. Πέρσι κάποιος το έκανε.
-> END
