// Episode 2, state 1: Amira's lunch, and where to sit. The main story of this state. Scored questions 2 and 4.
VAR amira_invited = false
VAR tried_food = false
VAR dennis_bread = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:Food
Amira opens a box of stuffed vine leaves. Someone pulls a face: "Yuck, what is that smell?"
#speaker:empty
#speaker_portrait:amira_sad
#anime:WhereDoYouGo
Amira looks around, holding her lunch box. She doesn't know where to go.
#anime:stop_anime
#speaker:Erica
#speaker_portrait:erica_neutral
#listener_portrait:amira_sad
Poor Amira. What should we do?
* [Wave Amira over to your table.]
  ~ amira_invited = true
  ~ kindness = kindness + 1
  #speaker:Amira
  #speaker_portrait:amira_happy
  #listener_portrait:erica_happy
  #anime:Lunch
  Can I really sit here? Would you like to try one? My dad makes them.
  #anime:stop_anime
  #speaker:Erica
  #speaker_portrait:erica_happy
  #listener_portrait:amira_happy
  #speaking:right
  Mmm, lemony! Can you bring the recipe?
  {tried_food:
    #speaker:Amira
    #speaker_portrait:amira_happy
    #listener_portrait:empty
    You said you wanted to try them, and you did! Here, have the biggest one.
  }
* [Wait and see what the others do.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  #listener_portrait:empty
  She's sitting alone at the end of the table now.
- {dennis_bread:
  #speaker:Dennis
  #speaker_portrait:dennis_happy
  #listener_portrait:amira_happy
  Amira! My mum's bread, for you. Can I swap it for one of those green rolls?
}
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Around the tables, lunch boxes open one by one: bread, rice, noodles, dumplings and one very squashed sandwich.
#speaker:empty
#next_with_images:yes
#Q2_tag:yes
#send_question_id:2
Where would you like to sit for the rest of lunch?
* [Near Robert $img:near_robert]
* [Near Erica and Dennis $img:near_erica_and_dennis]
* [Only with Tom $img:only_with_tom]
- #speaker:empty
#next_with_images:yes
#Q4_tag:yes
#send_question_id:4
If someone teased Amira, how much would you stand up for her?
* [I do not know $img:i_do_not_know]
* [A little $img:a_little]
* [A lot $img:a_lot]
* [None of these $img:none_of_the_above]
- #speaker:Erica
#speaker_portrait:erica_happy
#state_up:2
#level_up:3
After lunch we're trying Tom's game in the Computer Class!
-> END
