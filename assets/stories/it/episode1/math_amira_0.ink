// Episode 1, state 0: Amira is counting.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Sst, sto contando le sedie per la signora Hale. Ventitré, ventiquattro...
#speaker:Amira
#speaker_portrait:amira_happy
Venticinque! Una sedia per tutti, così nessuno deve stare in piedi.
-> END
