// libFuzzer target for module files on import: whatever a file holds, reading it ends in a record or a problem
// text. A record that was read writes a file that reads back as the same record, and its answer and content are
// JSON the devices can parse.

#include "server/modules/ModuleRecord.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Same(const server::modules::ModuleRecord& a, const server::modules::ModuleRecord& b) {
    return a.code == b.code && a.id == b.id && a.teacherId == b.teacherId && a.numberOfPlayers == b.numberOfPlayers &&
           a.modTimerActive == b.modTimerActive && a.modTimerTime == b.modTimerTime && a.modJson == b.modJson &&
           a.published == b.published && a.modName.has_value() == b.modName.has_value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto record = server::modules::ReadModuleFile(text, problem);
    if (!record) {
        if (problem.empty()) {
            std::abort(); // a refused file always says why
        }
        return 0;
    }
    const auto again = server::modules::ReadModuleFile(server::modules::WriteModuleFile(*record), problem);
    if (!again || !Same(*record, *again)) {
        std::abort();
    }
    const auto answer = nlohmann::json::parse(server::modules::ModuleAnswer(*record), nullptr, false);
    if (answer.is_discarded() || !answer["mod"]["mod_json"].is_string()) {
        std::abort();
    }
    const auto content = nlohmann::json::parse(answer["mod"]["mod_json"].get<std::string>(), nullptr, false);
    if (content.is_discarded() || !content.is_array()) {
        std::abort();
    }
    if (nlohmann::json::parse(server::modules::RawRecord(*record), nullptr, false).is_discarded()) {
        std::abort();
    }
    return 0;
}
