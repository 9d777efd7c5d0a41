// The end of a module that the players lost.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_summoned
#voice:witch_laugh
#game_finished_m:failure
Η μάγισσα γελάει. Κάποια πετράδια είναι ακόμα κρυμμένα, και το ξόρκι της κρατάει τους συμμαθητές χωριστά.
#anime:stop_anime
#speaker:empty
Την επόμενη φορά, ακούστε κάθε παίκτη και μοιραστείτε ό,τι βρίσκετε. Μαζί μπορείτε να λύσετε το ξόρκι.
#speaker:empty
#end_m:yes
Δοκιμάστε ξανά σύντομα!
-> END
