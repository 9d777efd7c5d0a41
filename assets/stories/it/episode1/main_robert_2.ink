// Episode 1, state 2: Robert after the book throwing; how his day went depends on the player.
VAR helped_robert = false
VAR saw_robert_dino = false
VAR told_tom = false
{helped_robert:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  Oggi è stata una brutta giornata, ma tu c'eri. Mi ha aiutato.
- else:
  #listener_portrait:empty
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Oggi voglio solo andare a casa.
}
{told_tom:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Tom mi ha chiesto scusa. Tom non chiede mai scusa. Gli hai detto qualcosa tu?
}
{saw_robert_dino:
  #speaker:Robert
  #speaker_portrait:robert_happy
  Ti ho disegnato uno stegosauro. È un po' storto, ma è tuo.
}
#speaker:Robert
#speaker_portrait:robert_neutral
Erica mi ha chiesto di venire al club di disegno. Non so se dovrei.
* [Vai! Vengo anch'io.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  #voice:robert_thanks
  Davvero? Allora non fa paura. Giovedì, allora.
* [Di che cosa hai paura?]
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Che mi chiamino di nuovo Dinosauretto. Ma Erica dice che lì nessuno ride di nessuno.
  * * [Se qualcuno lo fa, io starò accanto a te.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    #voice:robert_thanks
    Va bene. Allora vado. Porto il mio triceratopo più bello.
  * * [Erica ha ragione.]
    #speaker:Robert
    #speaker_portrait:robert_half_neutral
    Lo spero. Ci penso stasera.
- #speaker:Robert
#speaker_portrait:robert_neutral
Adesso vado a casa. La mia mamma fa i pancake. I pancake aggiustano quasi tutte le giornate.
-> END
