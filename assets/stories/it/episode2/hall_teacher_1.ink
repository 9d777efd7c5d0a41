// Episode 2, state 1: lunch in the Main Class; Ms Hale noticed how the morning went.
VAR stood_by_amira = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Oggi il pranzo è nell'aula principale, così possiamo condividere i nostri piatti.
{stood_by_amira:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Ho saputo che cosa hai fatto per Amira stamattina. Dopo, i bisbigli in fondo sono finiti.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Dopo la sua presentazione di stamattina Amira era molto silenziosa. Certi scherzi restano addosso a lungo.
}
#speaker:Ms Hale
#speaker_portrait:teacher_happy
Ricorda: un piatto che non hai mai assaggiato è un'avventura, non una cosa da ridere.
* [E se non mi piace?]
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Allora dici gentilmente "no, grazie". Non "bleah". Una cosa ferisce, l'altra no.
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  E puoi comunque sederti con chi l'ha preparato. Dividere un tavolo conta più che dividere un piatto.
* [Assaggerò tutto!]
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Così mi piace. Comincia dal pane della mamma di Dennis. Dicono che sia famoso.
- #speaker:Ms Hale
#speaker_portrait:teacher_neutral
Vai, allora. I tavoli sono pronti, e accanto ad Amira c'è un posto libero.
-> END
