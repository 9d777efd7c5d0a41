// DialogManager: the "answer" line tag, the gem answer inside a room.
#include "dialogue/DialogManager.h"

// TODO: the room code fills this in (mark the gem record answered, report it to the room server); until then the
// tag changes nothing, which is safe because single-player stories carry no "answer" tags.
void DialogManager::HandleAnswerTag(const std::string& /*value*/) {}
