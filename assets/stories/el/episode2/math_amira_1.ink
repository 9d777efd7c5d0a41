// Episode 2, state 1: Amira is worried about lunch; the player can promise to try her food.
VAR tried_food = false
VAR stood_by_amira = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η Αμίρα κρατάει με τα δύο χέρια ένα μεγάλο στρογγυλό κουτί. Το καπάκι δεν κλείνει καλά.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ελπίζω να μην κοροϊδέψει κανείς το φαγητό μου. Πέρσι κάποιος το έκανε.
{stood_by_amira:
  #speaker:Amira
  #speaker_portrait:amira_happy
  Όμως σήμερα το πρωί στάθηκες δίπλα μου. Οπότε ίσως σήμερα να είναι αλλιώς.
}
* [Θα ήθελα να το δοκιμάσω.]
  ~ tried_food = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Αλήθεια; Τότε έλα να με βρεις στο μεσημεριανό. Ο μπαμπάς μου έφτιαξε για δέκα άτομα.
* [Τι έκανες πέρσι;]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Έφαγα στις τουαλέτες για να μη με δει κανείς. Δεν θέλω να το ξανακάνω.
  * * [Φέτος μπορείς να φας μαζί μας.]
    ~ tried_food = true
    #speaker:Amira
    #speaker_portrait:amira_happy
    #voice:amira_thanks
    Μαζί σας; Εντάξει. Τότε θα φέρω το μεγάλο κουτί. Αυτό με το καπάκι που δεν κλείνει.
  * * [Ακούγεται μοναχικό.]
    #speaker:Amira
    #speaker_portrait:amira_neutral
    Ήταν. Το φαγητό πάντως ήταν νόστιμο. Είναι πάντα νόστιμο. Απλώς τα βλέμματα.
- #speaker:Amira
#speaker_portrait:amira_neutral
Θα περιμένω εδώ μέχρι να καθίσουν οι άλλοι. Μετά θα δω πού υπάρχει χώρος.
-> END
