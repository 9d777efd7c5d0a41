// Episode 1, state 2: the end of the day. Ms Hale tells the player what their day changed, question 5, the end of the episode.
VAR kindness = 0
VAR helped_robert = false
VAR dennis_in_team = false
VAR told_tom = false
VAR with_erica = false
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Wat een dag. Ik hoorde over de boeken, en over het voetbal.
{helped_robert:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Toen Roberts boeken vielen, was jij degene die neerknielde en hielp. Dat vertelde hij me bij de lunch, met een echte glimlach.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Robert was het grootste deel van de dag alleen. Morgen kan een "hoi" van jou zijn ochtend goedmaken.
}
{dennis_in_team:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  En Dennis heeft voor het eerst dit schooljaar meegevoetbald. Omdat jij er iets van zei.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Dennis keek weer vanaf de kant. Ik weet dat het moeilijk is om iets te zeggen. De volgende pauze is een nieuwe kans.
}
{told_tom:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Tom kwam me vertellen dat hij sorry heeft gezegd tegen Robert. Hij zei dat een vriend hem de waarheid had verteld.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Ik ga met Tom praten over de boeken. Een grap is alleen leuk als iedereen kan lachen.
}
{with_erica:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  En Erica zegt dat je morgen met haar en Robert gaat tekenen. Dat klinkt als een fijne tafel.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_neutral
  Erica houdt morgen aan de tekentafel een plekje vrij voor Robert. Misschien is er ook plaats voor jou.
}
{kindness > 0:
  #speaker:Ms Hale
  #speaker_portrait:teacher_happy
  Jij hebt vandaag geholpen. Dat is belangrijker dan je denkt.
- else:
  #speaker:Ms Hale
  #speaker_portrait:teacher_sad
  Het is niet altijd makkelijk om iets te doen. Morgen is een nieuwe kans.
}
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
Iedereen kan buitengesloten worden: de langzame loper, de stille lezer, het nieuwe meisje. En iedereen kan degene zijn die plek maakt.
#speaker:empty
#speaker_portrait:empty
#next_with_images:yes
#Q5_tag:yes
#send_question_id:5
Waar ga je morgen zitten bij de lunch?
* [Bij Robert $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:1 $xapi_send:yes $img:near_robert]
* [Bij Erica en Dennis $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:2 $xapi_send:yes $img:near_erica_and_dennis]
* [Alleen bij Tom $question_id:5 $NoChoices:3 $min:0 $max:2 $raw:0 $scaled:0 $choice_id:3 $xapi_send:yes $img:only_with_tom]
- #speaker:Ms Hale
#speaker_portrait:teacher_happy
#feedback:1
#end_episode:1
#voice:teacher_thanks
Bedankt voor vandaag. Tot morgen!
-> END
