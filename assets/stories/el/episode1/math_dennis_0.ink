// Episode 1, state 0: Dennis looks forward to football.
#speaker:Dennis
#speaker_portrait:dennis_happy
#listener_portrait:empty
#voice:dennis_hello
Σήμερα έχει ποδόσφαιρο στο διάλειμμα! Ελπίζω να με διαλέξουν αυτή τη φορά.
-> END
