// Episode 1, state 1: Erica noticed something.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Το είδες; Ο Τομ διαλέγει μόνο τους φίλους του για ποδόσφαιρο. Ο Ντένις μένει πάντα τελευταίος.
-> END
