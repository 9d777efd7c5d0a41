// The end of a module that the players won.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
#anime:witch_win
#game_finished_m:success
#found_gems_m:yes
Όλα τα πετράδια λάμπουν ξανά! Το ξόρκι της μάγισσας λύθηκε.
#anime:stop_anime
#speaker:empty
Κανείς δεν έμεινε απ' έξω: κάθε πετράδι βρέθηκε επειδή δουλέψατε σαν ομάδα.
#speaker:empty
#end_m:yes
Μπράβο σε όλους!
-> END
