// The room server reported the end of the game before the time ran out.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Το παιχνίδι τελείωσε! Κάθε ομάδα έκανε το κομμάτι της.
#speaker:empty
Πάτα το κουμπί για να δεις τι έγινε με τη μάγισσα.
-> END
