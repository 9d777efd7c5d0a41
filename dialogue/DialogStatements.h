#pragma once
// The dialogue's way to the statement builders of the scene's XAPIManager (reached through its instance). A scene
// without one records nothing: one warning line per statement. Extension values are built with the value forms of
// records/StatementText.h.

#include "dialogue/ChoiceData.h"

#include <string>
#include <vector>

namespace dialogstatements {

void Plain(bool gameBool, bool scenarioBool, const std::string& verb, const std::string& verbId, const std::string& obj,
           const std::string& objId, const std::vector<std::string>& extra, const std::vector<std::string>& extraValue);
void Question(const std::string& verb, const std::string& verbId, const std::string& obj, const std::string& objId,
              const std::string& answer, const ChoiceData& choiceData);
void RoomQuestion(const std::string& verb, const std::string& verbId, const std::string& obj, const std::string& objId,
                  const std::string& answer, const ChoiceData& choiceData);

} // namespace dialogstatements
