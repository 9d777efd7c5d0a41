// Episode 1, state 2: Tom thinks it over; what the player told him earlier shows.
VAR told_tom = false
VAR dennis_in_team = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
L'aula di informatica a fine giornata. Tom è seduto al computer della classe, ma non gioca a niente.
{told_tom:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_sad
  #voice:tom_thanks
  Ho chiesto scusa a Robert. Avevi ragione, non era divertente. Ha detto che va bene, ma si vedeva che non era proprio così.
- else:
  #listener_portrait:empty
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Robert non ha parlato con nessuno per tutto il pomeriggio. Ridevano tutti, quindi andava bene... no?
}
{dennis_in_team:
  #speaker:Tom
  #speaker_portrait:tom_happy
  E Dennis ha parato tre tiri! Non sapevo che fosse così bravo.
- else:
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Abbiamo vinto nove a zero. A dire il vero, era un po' noioso.
}
#speaker:Tom
#speaker_portrait:tom_neutral
Secondo te domani Robert sarà ancora arrabbiato?
* [Chiediglielo tu domani.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Sì. Gli porto uno dei miei adesivi con i dinosauri. Gli piacciono i dinosauri, vero?
* [Forse, se la smetti con gli scherzi.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  La smetto. Promesso. Un capitano deve prendersi cura della sua squadra, non riderne.
- #speaker:Tom
#speaker_portrait:tom_neutral
Fare il capitano è più difficile di quanto pensassi. Devi pensare a tutti, non solo a quelli veloci.
-> END
