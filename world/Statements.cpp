/*
 * Passes statements on to the XAPIManager, or logs an error naming the verb when there is none.
 */
#include "world/Statements.h"

#include "platform/Log.h"
#include "records/XAPIManager.h"

namespace world {

void Record(bool gameBool, bool scenarioBool, const char* verb, const char* verbId, const char* obj, const char* objId,
            std::vector<std::string> extra, std::vector<std::string> extraValue) {
    // Looked up afresh on each call, so no pointer to a manager is kept between calls.
    XAPIManager* manager = XAPIManager::GetInstance();
    if (manager == nullptr) {
        platform::LogError(std::string("Statements: no XAPIManager in the scene, statement not recorded [") + verb +
                           "]");
        return;
    }
    manager->createXapiStatement(gameBool, scenarioBool, verb, verbId, obj, objId, std::move(extra),
                                 std::move(extraValue));
}

} // namespace world
