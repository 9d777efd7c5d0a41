#pragma once
// Reads compiled ink JSON into the runtime's container tree. Glue, void and old-format tags load as value objects.

#include "platform/ink/Container.h"
#include "platform/ink/InkList.h"
#include "platform/ink/ObjectArena.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ink {

struct LoadedStory {
    int inkVersion = 0;
    ObjectArena objects;
    Container* root = nullptr;
    std::vector<Container*> containers; // by Container::id
    ListDefinitions lists;
    std::vector<std::string> externalNames;
    std::vector<std::string> warnings;
};

class JsonLoader {
public:
    // Fills `story` from the JSON text (a UTF-8 byte-order mark is skipped); on failure returns why.
    static std::optional<std::string> Load(std::string_view json, LoadedStory& story);
};

} // namespace platform::ink
