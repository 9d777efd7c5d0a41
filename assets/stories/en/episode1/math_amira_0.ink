// Episode 1, state 0: Amira counts the chairs, one for everyone; she could help make fair teams.
VAR amira_counts = false
#speaker:Amira
#speaker_portrait:amira_neutral
#listener_portrait:empty
#voice:amira_hello
Shh, I'm counting the chairs for Ms Hale. Twenty-three, twenty-four...
#speaker:Amira
#speaker_portrait:amira_happy
Twenty-five! One chair for everyone, so nobody has to stand.
* [Could you count off the football teams at break, too?]
  ~ amira_counts = true
  #speaker:Amira
  #speaker_portrait:amira_happy
  One-two, one-two, so the teams are even? I'd love that. I'll bring my notebook.
* [Why does it matter so much?]
  #speaker:Amira
  #speaker_portrait:amira_neutral
  Because when I was new, there was no chair for me. I stood at the back the whole morning.
  * * [That must have felt awful.]
    #speaker:Amira
    #speaker_portrait:amira_sad
    It did. Everyone looked at me, and nobody moved up. Then Erica brought a stool from the library.
  * * [Now you make sure it never happens again.]
    #speaker:Amira
    #speaker_portrait:amira_happy
    Exactly. Chairs are my job now. And maybe football teams, if Tom lets me.
- #speaker:Amira
#speaker_portrait:amira_neutral
Twenty-five. Right. Now I can sit down too.
-> END
