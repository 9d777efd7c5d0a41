// libFuzzer target for the module service's answers: the answer record, its content (normalised and read), the
// gem list sent to the room server, and the content parsed into ModCodeHolder.

#include "platform/Log.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/ModuleRecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // As the module lookup does: the answer, then the content it carries.
    if (auto answer = modulerecords::ReadModuleAnswer(text, "fuzz")) {
        if (auto content = modulerecords::ReadContent(answer->mod.mod_json.value_or("")))
            modulerecords::GemList(*content);
    }
    if (auto content = modulerecords::ReadContent(text))
        modulerecords::GemList(*content);
    ParseModuleJSONData(text);
    return 0;
}
