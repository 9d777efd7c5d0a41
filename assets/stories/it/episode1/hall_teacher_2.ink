// Episode 1, state 2: the end of the day. Ms Hale tells the player what their day changed, question 5, the end of the episode.
VAR kindness = 0
VAR helped_robert = false
VAR dennis_in_team = false
VAR told_tom = false
VAR with_erica = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Che giornata. Ho saputo dei libri, e della partita.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Quando sono caduti i libri di Robert, hai lasciato tutto per aiutarlo. Me l'ha raccontato a pranzo, con un sorriso vero.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Robert è rimasto da solo quasi tutto il giorno. Domani un tuo "ciao" potrebbe cambiargli la mattina.
}
{dennis_in_team:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  E Dennis ha giocato a calcio per la prima volta quest'anno. Perché tu hai detto qualcosa.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Dennis ha guardato di nuovo la partita da bordo campo. Lo so che è difficile parlare. La prossima ricreazione è una nuova occasione.
}
{told_tom:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Tom è venuto a dirmi che ha chiesto scusa a Robert. Ha detto che un amico gli ha detto la verità.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Parlerò con Tom dei libri. Uno scherzo è divertente solo se possono ridere tutti.
}
{with_erica:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ed Erica dice che domani disegnerai con lei e con Robert. Mi sembra un bel tavolo.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Domani Erica tiene un posto per Robert al tavolo da disegno. Forse c'è spazio anche per te.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Oggi hai aiutato. Conta più di quanto pensi.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Non è sempre facile intervenire. Domani è un'altra occasione.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Chiunque può restare escluso: chi corre piano, chi legge in silenzio, la bambina nuova. E chiunque può fare posto agli altri.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Domani a pranzo, dove ti siederai?
* [Vicino a Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Vicino a Erica e Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Solo con Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:1
#end_episode:1
#voice:teacher_thanks
Grazie per oggi. A domani!
-> END
