// Episode 2, state 0: the Culture Day map.
#speaker:empty
#speaker_portrait:empty
#listener_portrait:empty
Het scherm laat een wereldkaart zien. Kleine speldjes laten zien waar de families van de klas vandaan komen. Er zitten overal speldjes.
* [Het speldje van deze stad zoeken.]
  #speaker:empty
  Deze stad heeft de meeste speldjes van allemaal. Op een ervan staat de naam van Amira, naast de jouwe.
* [Uitzoomen.]
  #speaker:empty
  Van ver weg lijken de speldjes op één grote, kleurige familie.
- -> END
