// Episode 1, state 2: Dennis after the game.
VAR dennis_in_team = false
{dennis_in_team:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_happy
  Ho segnato un gol! Dopo nessuno ha più detto che sono lento.
- else:
  #speaker:Dennis
  #listener_portrait:empty
  #speaker_portrait:dennis_sad
  Forse la prossima volta qualcuno mi difenderà.
}
-> END
