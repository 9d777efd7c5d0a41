// Episode 2, state 0: Erica is excited about her clapping game and Amira's dress.
#speaker:Erica
#speaker_portrait:erica_happy
#listener_portrait:empty
#voice:erica_hello
Θα μάθω σε όλους ένα παιχνίδι με παλαμάκια από τη θεία μου. Είδες το φόρεμα της Αμίρα; Είναι πανέμορφο.
* [Μάθε μου το παιχνίδι με τα παλαμάκια!]
  #speaker:Erica
  #speaker_portrait:erica_happy
  #speaking:left
  Παλαμάκι, παλαμάκι, σταυρωτά, γόνατα, παλαμάκι! Όχι, το άλλο σου αριστερό! Χα χα, θα το μάθεις.
* [Κάποια παιδιά γέλασαν με το φόρεμα της Αμίρα.]
  #speaker:Erica
  #speaker_portrait:erica_sad
  Το ξέρω. Τους άκουσα. Είναι τόσο άδικο, περίμενε αυτή τη μέρα εδώ και βδομάδες.
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Ας φροντίσουμε τουλάχιστον να περάσει ωραία στο μεσημεριανό.
* [Γιατί είναι ξεχωριστό το φόρεμα της Αμίρα;]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Η γιαγιά της έραψε κάθε λουλούδι με το χέρι. Της πήρε έναν ολόκληρο χειμώνα. Φαντάσου να φοράς έναν ολόκληρο χειμώνα!
- #speaker:Erica
#speaker_portrait:erica_neutral
Θα κρατήσω μια θέση για την Αμίρα στο μεσημεριανό. Θα έρθεις κι εσύ να καθίσεις μαζί μας;
* [Ναι, κράτα θέση και για μένα.]
  #speaker:Erica
  #speaker_portrait:erica_happy
  Έγινε. Τρεις θέσεις, ένα τραπέζι, μηδέν αστεία.
* [Θα καθίσω με τον Τομ.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Εντάξει. Τότε ίσως φέρε και τον Τομ. Υπάρχει χώρος για όλους.
- -> END
