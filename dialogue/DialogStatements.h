#pragma once
// The dialogue's way to the statement builder of XAPIManager, reached through its instance. A scene without one
// records nothing (one warning line per statement).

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

// The id object of a value: {"id": followed by the value and }.
std::string IdObject(const std::string& value);
// The text between two double-quote characters (a JSON string).
std::string Quoted(const std::string& text);

} // namespace dialogstatements
