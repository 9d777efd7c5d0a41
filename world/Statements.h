#pragma once
// The story world's way to record a statement: through the scene's XAPIManager, with an error line (and nothing
// else) when the scene has none.

#include <string>
#include <vector>

namespace world {

void Record(bool gameBool, bool scenarioBool, const char* verb, const char* verbId, const char* obj, const char* objId,
            std::vector<std::string> extra = {}, std::vector<std::string> extraValue = {});

} // namespace world
