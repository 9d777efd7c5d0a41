// Episode 1, state 0: the class computer greets the day.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Ο υπολογιστής της τάξης δείχνει ένα μήνυμα από την κυρία Χέιλ: "Καλημέρα! Σήμερα: ανάγνωση, μαθηματικά και ποδόσφαιρο στο διάλειμμα."
#speaker:empty
Κάποιος κόλλησε ένα χαρτάκι στην οθόνη: "Όμιλος ζωγραφικής την Πέμπτη. Όλοι ευπρόσδεκτοι!"
-> END
