// Episode 2, state 0: Tom builds the class game, and repeats a joke about Amira's dress.
VAR kindness = 0
#speaker:Tom
#speaker_portrait:tom_neutral
#listener_portrait:empty
#voice:tom_hello
Φτιάχνουμε ένα παιχνίδι με μια μάγισσα για το απόγευμα. Θα δεις.
#speaker:Tom
#speaker_portrait:tom_happy
#speaking:left
Είδες το φόρεμα της Αμίρα; Κάποιος είπε ότι μοιάζει με κουρτίνα. Χα!
* [Ήταν το φόρεμα της γιαγιάς της.]
  ~ kindness = kindness + 1
  #speaker:Tom
  #speaker_portrait:tom_sad
  Α. Δεν το ήξερα. Η γιαγιά μου έχει ένα καπέλο που το φοράμε μόνο στους γάμους. Θα με πείραζε πολύ αν γελούσαν μαζί του.
  * * [Τότε μην το ξαναλές το αστείο.]
    #speaker:Tom
    #speaker_portrait:tom_neutral
    Εντάξει. Δεν θα το ξαναπώ. Κι αν το πει κάποιος άλλος, θα του πω για το καπέλο της γιαγιάς μου.
  * * [Θα μπορούσες να πεις στην Αμίρα για το καπέλο.]
    #speaker:Tom
    #speaker_portrait:tom_happy
    Ίσως! Έχει ένα φτερό μακρύ σαν το χέρι μου. Θα της άρεσε.
* [Γέλα κι εσύ.]
  #speaker:Tom
  #speaker_portrait:tom_happy
  Βλέπεις; Είναι αστείο.
  #speaker:Tom
  #speaker_portrait:tom_neutral
  Αν και... φαινόταν πολύ στενοχωρημένη. Ίσως είναι αστείο μόνο για εμάς.
- #speaker:Tom
#speaker_portrait:tom_neutral
Τέλος πάντων. Το παιχνίδι. Μπορούν να παίξουν όλοι; Αυτό είναι όλο το κόλπο. Θα το δεις το απόγευμα.
-> END
