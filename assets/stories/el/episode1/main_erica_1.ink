// Episode 1, state 1: Erica noticed that Dennis is always left standing; the player can join her plan.
VAR helped_robert = false
VAR kindness = 0
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Στο διάλειμμα η τάξη είναι σχεδόν άδεια. Η Έρικα είναι στο παράθυρο και κοιτάζει το γήπεδο.
#speaker:Erica
#speaker_portrait:erica_sad
#listener_portrait:empty
Το είδες; Ο Τομ διαλέγει μόνο τους φίλους του στο ποδόσφαιρο. Ο Ντένις μένει πάντα τελευταίος εκεί όρθιος.
{helped_robert:
  #speaker:Erica
  #speaker_portrait:erica_happy
  Βοήθησες τον Ρόμπερτ σήμερα το πρωί. Νομίζω ότι θα μπορούσες να βοηθήσεις και τον Ντένις.
- else:
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Δεν θέλω να κάνω φασαρία μόνη μου. Όμως οι δυο μας θα μπορούσαμε.
}
* [Τι θα μπορούσαμε να κάνουμε;]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Θα μπορούσαμε να ζητήσουμε από τον Τομ να κάνει δίκαιες ομάδες. Ή να παίξουμε εμείς με τον Ντένις.
  * * [Ας το ζητήσουμε μαζί από τον Τομ.]
    ~ kindness = kindness + 1
    #speaker:Erica
    #speaker_portrait:erica_happy
    Σύμφωνοι. Εσύ μιλάς, κι εγώ στέκομαι δίπλα σου και κουνάω το κεφάλι πολύ.
  * * [Δεν ξέρω αν τολμάω.]
    #speaker:Erica
    #speaker_portrait:erica_neutral
    Ούτε εγώ. Σκέψου όμως τον Ντένις που στέκεται εκεί σε κάθε διάλειμμα.
* [Ίσως ο Ντένις δεν θέλει να παίξει.]
  #speaker:Erica
  #speaker_portrait:erica_neutral
  Θέλει! Φέρνει τα παπούτσια του ποδοσφαίρου κάθε μέρα.
  #speaker:Erica
  #speaker_portrait:erica_sad
  Την περασμένη εβδομάδα, όταν δεν τον διάλεξε κανείς, στάθηκε πίσω από το τέρμα και έκανε πως έδενε τα κορδόνια του. Όλο το διάλειμμα.
- #speaker:Erica
#speaker_portrait:erica_happy
Αν καταφέρουμε να μπει ο Ντένις σε ομάδα, θα σου πάρω ένα αυτοκόλλητο. Γυαλιστερό.
#speaker:Erica
#speaker_portrait:erica_neutral
Τώρα διαλέγουν ομάδες, μπροστά στην τάξη των μαθηματικών. Γρήγορα!
-> END
