// Episode 1, state 0: Tom is captain today and only wants the fast ones.
#speaker:Tom
#speaker_portrait:tom_happy
#listener_portrait:empty
#voice:tom_hello
Σήμερα είμαι αρχηγός στο ποδόσφαιρο. Όλοι θέλουν να είναι στην ομάδα μου!
#speaking:left
Χα χα!
#speaker:Tom
#speaker_portrait:tom_neutral
Θα διαλέξω μόνο τους γρήγορους, προφανώς. Θέλω να κερδίσω.
* [Και ο Ντένις;]
  #speaker:Tom
  #speaker_portrait:tom_happy
  #speaking:left
  Ο Ντένις; Τρέχει σαν πιγκουίνος!
  * * [Είναι όμως καλός τερματοφύλακας.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Αλήθεια; Δεν τον έχω δει ποτέ τέρμα. Κανείς δεν τον βάζει ποτέ εκεί.
  * * [Αυτό δεν είναι ωραίο να το λες.]
    #speaker:Tom
    #speaker_portrait:tom_sad
    Καλά, καλά. Αστείο ήταν. Δεν χρειάζεται να το ακούσει.
* [Όλοι πρέπει να παίρνουν σειρά.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Χμ. Αυτό λέει πάντα και η κυρία Χέιλ. Αλλά τότε χάνουμε.
* [Μην πεις τίποτα.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Βλέπεις; Συμφωνείς μαζί μου.
- #speaker:Tom
#speaker_portrait:tom_sad
Την τελευταία φορά που χάσαμε, ο αδερφός μου με κορόιδευε όλο το βράδυ. Δεν το θέλω αυτό ξανά.
* [Άρα ξέρεις πώς είναι να σε κοροϊδεύουν.]
  #speaker:Tom
  #speaker_portrait:tom_neutral
  ...Ναι. Το ξέρω. Χμ. Θα το σκεφτώ για τις ομάδες.
* [Η νίκη δεν είναι το παν.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Το λέει κάποιος που δεν χρειάστηκε ποτέ να παίξει με τον αδερφό μου!
- #speaker:Tom
#speaker_portrait:tom_neutral
Τέλος πάντων, τα λέμε στο διάλειμμα.
-> END
