// Episode 1, state 1: the class computer: someone has typed an unkind team list.
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η προφύλαξη οθόνης δείχνει μια μπάλα που αναπηδά. Κάποιος έχει γράψει «ΜΟΝΟ Η ΟΜΑΔΑ ΤΟΥ ΤΟΜ» στο πεδίο αναζήτησης.
* [Άλλαξέ το σε «ΠΑΙΖΟΥΝ ΟΛΟΙ».]
  ~ kindness = kindness + 1
  #speaker:empty
  Σβήνεις τις λέξεις και γράφεις «ΠΑΙΖΟΥΝ ΟΛΟΙ». Η μπάλα συνεχίζει να αναπηδά, σαν να συμφωνεί.
* [Άφησέ το.]
  #speaker:empty
  Το «ΜΟΝΟ Η ΟΜΑΔΑ ΤΟΥ ΤΟΜ» μένει στην οθόνη.
- #speaker:empty
Το παιχνίδι αρχίζει δίπλα στην τάξη των μαθηματικών.
-> END
