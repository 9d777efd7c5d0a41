// Episode 1, state 1: Ms Hale at break.
#speaker:Ms Hale
#speaker_portrait:teacher_neutral
#listener_portrait:empty
Είναι διάλειμμα. Το ποδόσφαιρο ξεκινάει σε λίγο κοντά στην τάξη μαθηματικών.
-> END
