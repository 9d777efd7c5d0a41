// Episode 1, state 0: Amira counts the chairs, one for everyone; she could help make fair teams.
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Σσσ, μετράω τις καρέκλες για την κυρία Χέιλ. Είκοσι τρεις, είκοσι τέσσερις...
#speaker:Amira
#speaker_portrait:amira_happy
Είκοσι πέντε! Μία καρέκλα για τον καθένα, για να μη χρειαστεί να σταθεί κανείς όρθιος.
* [Θα μπορούσες να μετρήσεις και τις ομάδες του ποδοσφαίρου στο διάλειμμα;]
  ~ amira_counts = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  Ένα-δύο, ένα-δύο, για να είναι ίσες οι ομάδες; Με μεγάλη χαρά. Θα φέρω το τετράδιό μου.
* [Γιατί έχει τόση σημασία;]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Γιατί όταν ήμουν καινούργια, δεν υπήρχε καρέκλα για μένα. Στεκόμουν πίσω όλο το πρωί.
  * * [Θα ένιωσες απαίσια.]
    #speaker:Amira
    #speaker_portrait:amira_sad
    Ναι. Όλοι με κοίταζαν και κανείς δεν έκανε χώρο. Μετά η Έρικα έφερε ένα σκαμπό από τη βιβλιοθήκη.
  * * [Τώρα φροντίζεις εσύ να μην ξανασυμβεί ποτέ.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Ακριβώς. Οι καρέκλες είναι πια η δουλειά μου. Και ίσως οι ομάδες του ποδοσφαίρου, αν με αφήσει ο Τομ.
- #speaker:Amira
#speaker_portrait:amira_neutral
Είκοσι πέντε. Ωραία. Τώρα μπορώ να καθίσω κι εγώ.
-> END
