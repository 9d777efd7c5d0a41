// Episode 2, state 1: Robert remembers being teased and wants to look out for Amira.
VAR robert_showed = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
L'aula principale profuma di venti pranzi diversi. Robert è seduto vicino alla porta con la cartellina sulle ginocchia.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Una volta ridevano anche dei miei disegni. È orribile quando tutti ti fissano.
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Ma oggi pomeriggio li faccio vedere lo stesso. Perché ci sarai tu.
}
* [Che cosa ti ha aiutato allora?]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Il giorno dopo Erica si è seduta accanto a me e mi ha chiesto di disegnarle un cavallo. Non ha detto niente. C'era e basta.
  * * [Allora ci siamo noi per Amira.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Sì. Niente grandi discorsi. Solo un posto e un "ciao". È questo che funziona.
  * * [Erica sembra una buona amica.]
    #speaker:Robert
    #speaker_portrait:robert_neutral
    Lo è. E il cavallo, tra parentesi, era terribile. Disegna i cavalli come salsicce con le zampe.
* [Teniamo d'occhio Amira insieme.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Sì. Se qualcuno ride del suo pranzo, io ne chiedo un boccone. Ad alta voce.
- #speaker:Robert
#speaker_portrait:robert_neutral
Guarda, Amira è sulla porta con il suo portapranzo. Erica la sta già salutando con la mano.
-> END
