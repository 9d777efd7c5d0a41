// Episode 1, state 0: Robert's books are knocked off his desk. The main story of this state, with the scored questions 1, 2 and 4.
VAR helped_robert = false
VAR kindness = 0
#speaker:Robert
#speaker_portrait:robert_neutral
#listener_portrait:empty
#voice:robert_hello
Oh, ciao. Sto preparando i libri. Oggi dobbiamo di nuovo leggere ad alta voce.
#speaker:empty
#speaker_portrait:empty
#anime:drop_books
Qualcuno passa di corsa accanto al banco di Robert. I suoi libri scivolano e finiscono sparsi sul pavimento. Alcuni compagni ridacchiano.
#anime:stop_anime
#speaker:Robert
#speaker_portrait:robert_sad
Succede sempre a me...
* [Aiutalo a raccogliere i libri.]
  ~ helped_robert = true
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_neutral
  #voice:robert_thanks
  Grazie. Quasi tutti tirano dritto.
  #speaker:Robert
  #speaker_portrait:robert_happy
  Guarda, è il mio astuccio. Quello con il dinosauro blu. Credevo di averlo perso!
* [Di' agli altri di smettere di ridere.]
  ~ kindness = kindness + 1
  #speaker:Robert
  #speaker_portrait:robert_half_sad
  Hanno smesso. Grazie di aver detto qualcosa.
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Di solito nessuno dice niente. Li raccolgo in fretta.
* [Fai finta di non aver visto.]
  #speaker:Robert
  #speaker_portrait:robert_sad
  Non importa. Ci sono abituato.
- #speaker:empty
#speaker_portrait:empty
Entra la maestra Hale. Robert si siede in fretta e infila l'album da disegno sotto il libro di lettura, dove nessuno lo vede.
#speaker:empty
#next_with_images:yes
#send_question_id:1
Come pensi che si sia sentito Robert quando gli sono caduti i libri?
* [Imbarazzato $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:yes $img:Embarrassed]
* [Felice $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:Happy]
* [Spaventato $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:3 $xapi_send:yes $img:Fearful]
* [Arrabbiato $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:4 $xapi_send:yes $img:Angry]
* [Triste $question_id:1 $NoChoices:5 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:5 $xapi_send:yes $img:Sad]
- #speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
A pranzo, dove ti piacerebbe sederti?
* [Vicino a Robert $img:near_robert]
* [Vicino a Erica e Dennis $img:near_erica_and_dennis]
* [Solo con Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
Se qualcuno prendesse in giro Robert, quanto lo difenderesti?
* [Non lo so $img:i_do_not_know]
* [Un po' $img:a_little]
* [Molto $img:a_lot]
* [Nessuna di queste $img:none_of_the_above]
- #speaker:Robert
#speaker_portrait:robert_neutral
#state_up:1
#level_up:2
La campanella! Ricreazione. Forse ci vediamo dopo.
-> END
