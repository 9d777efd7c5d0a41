// Episode 2, state 1: Amira is worried about lunch.
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
Ελπίζω να μην κοροϊδέψει κανείς το φαγητό μου. Πέρσι κάποιος το έκανε.
* [Θα ήθελα να το δοκιμάσω.]
  #speaker:Amira
  #speaker_portrait:amira_happy
  Αλήθεια; Τότε έλα να με βρεις στο μεσημεριανό. Ο μπαμπάς μου έφτιαξε για δέκα άτομα.
* [Τι έκανες πέρσι;]
  #speaker:Amira
  #speaker_portrait:amira_sad
  Έφαγα στις τουαλέτες για να μη με δει κανείς. Δεν θέλω να το ξανακάνω.
- -> END
