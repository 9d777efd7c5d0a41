/*
 * Passes the dialogue's statements on to the XAPIManager. Each of the three functions first asks
 * Builder for the current instance and then hands its arguments on unchanged, so they differ only
 * in the builder method they reach. Nothing is kept between calls, and without a manager the
 * statement is dropped while the dialogue goes on.
 */
#include "dialogue/DialogStatements.h"

#include "platform/Log.h"
#include "records/XAPIManager.h"

namespace dialogstatements {

namespace {

// Fetched anew for each statement, so no pointer is held across scenes. The verb and object are
// needed only to name the dropped statement in the warning.
XAPIManager* Builder(const std::string& verb, const std::string& obj) {
    XAPIManager* builder = XAPIManager::GetInstance();
    if (builder == nullptr)
        platform::LogWarning("Dialogue: no XAPIManager in the scene, statement not recorded [" + verb + " " + obj +
                             "]");
    return builder;
}

} // namespace

void Plain(bool gameBool, bool scenarioBool, const std::string& verb, const std::string& verbId, const std::string& obj,
           const std::string& objId, const std::vector<std::string>& extra,
           const std::vector<std::string>& extraValue) {
    if (XAPIManager* builder = Builder(verb, obj))
        builder->createXapiStatement(gameBool, scenarioBool, verb, verbId, obj, objId, extra, extraValue);
}

void Question(const std::string& verb, const std::string& verbId, const std::string& obj, const std::string& objId,
              const std::string& answer, const ChoiceData& choiceData) {
    if (XAPIManager* builder = Builder(verb, obj))
        builder->createXapiStatementForQue(verb, verbId, obj, objId, answer, choiceData);
}

void RoomQuestion(const std::string& verb, const std::string& verbId, const std::string& obj, const std::string& objId,
                  const std::string& answer, const ChoiceData& choiceData) {
    if (XAPIManager* builder = Builder(verb, obj))
        builder->createXapiStatementForQueMulti(verb, verbId, obj, objId, answer, choiceData);
}

} // namespace dialogstatements
