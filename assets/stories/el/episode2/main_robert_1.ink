// Episode 2, state 1: Robert remembers being teased and wants to look out for Amira.
VAR robert_showed = false
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Η κεντρική τάξη μυρίζει είκοσι διαφορετικά φαγητά. Ο Ρόμπερτ κάθεται κοντά στην πόρτα με τον φάκελο στα γόνατα.
#speaker:Robert
#speaker_portrait:robert_half_neutral
#listener_portrait:empty
Παλιά γελούσαν και με τις δικές μου ζωγραφιές. Είναι φρικτό όταν όλοι σε κοιτάζουν.
{robert_showed:
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Αλλά σήμερα το απόγευμα θα τις δείξω έτσι κι αλλιώς. Επειδή θα είσαι εκεί.
}
* [Τι σε βοήθησε τότε;]
  #speaker:Robert
  #speaker_portrait:robert_neutral
  Η Έρικα κάθισε δίπλα μου την επόμενη μέρα και μου ζήτησε να της ζωγραφίσω ένα άλογο. Δεν είπε τίποτα γι' αυτό. Απλώς ήταν εκεί.
  * * [Τότε ας είμαστε απλώς εκεί για την Αμίρα.]
    #speaker:Robert
    #speaker_portrait:robert_happy
    Ναι. Χωρίς μεγάλα λόγια. Μόνο μια θέση κι ένα «γεια». Αυτό πιάνει.
  * * [Η Έρικα ακούγεται καλή φίλη.]
    #speaker:Robert
    #speaker_portrait:robert_neutral
    Είναι. Και το άλογο, παρεμπιπτόντως, ήταν απαίσιο. Ζωγραφίζει τα άλογα σαν λουκάνικα με ποδαράκια.
* [Ας προσέχουμε μαζί την Αμίρα.]
  #speaker:Robert
  #speaker_portrait:robert_happy
  Ναι. Αν γελάσει κανείς με το φαγητό της, θα ζητήσω μια μπουκιά. Δυνατά.
- #speaker:Robert
#speaker_portrait:robert_neutral
Κοίτα, η Αμίρα στέκεται στην πόρτα με το κουτί του φαγητού της. Η Έρικα ήδη της κουνάει το χέρι.
-> END
