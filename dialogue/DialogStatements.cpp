#include "dialogue/DialogStatements.h"

#include "platform/Log.h"

namespace dialogstatements {

// TODO: hand these to XAPIManager's builders once it is in the scene library; until then they are only logged.
void Plain(bool, bool, const std::string& verb, const std::string&, const std::string& obj, const std::string&,
           const std::vector<std::string>&, const std::vector<std::string>&) {
    platform::LogWarning("Dialogue: no statement builder [" + verb + " " + obj + "]");
}

void Question(const std::string& verb, const std::string&, const std::string& obj, const std::string&,
              const std::string&, const ChoiceData&) {
    platform::LogWarning("Dialogue: no statement builder [" + verb + " " + obj + "]");
}

void RoomQuestion(const std::string& verb, const std::string&, const std::string& obj, const std::string&,
                  const std::string&, const ChoiceData&) {
    platform::LogWarning("Dialogue: no statement builder [" + verb + " " + obj + "]");
}

std::string IdObject(const std::string& value) {
    return "{\"id\":" + value + "}";
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace dialogstatements
