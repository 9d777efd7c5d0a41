#pragma once
// A teacher's module as the module service keeps it, and its three JSON forms: the module file (import and
// export, content as a JSON array), the module answer of "PUT /play-mod/{code}" (content as JSON text inside a
// string, under "mod") and the raw record of "GET /mod_game/{code}".

#include <optional>
#include <string>

namespace server::modules {

struct ModuleRecord {
    std::string code; // written as "mode_code"
    int id = 0;
    int teacherId = 0;
    std::optional<std::string> modName;
    int numberOfPlayers = 0;
    bool modTimerActive = false;
    int modTimerTime = 0; // minutes
    // The content as served: one line of JSON, an array of root objects, with every empty area written exactly
    // as "character": "none" or "gem": "none" (one blank after the colon), which the devices replace.
    std::string modJson;
    bool published = true;
};

// Reads a module file: the record's keys, with "mod_json" as an array of root objects or as the text of one.
// nullopt, with the problem in `problem`, when a key is missing or of the wrong shape.
std::optional<ModuleRecord> ReadModuleFile(const std::string& text, std::string& problem);
// The module file of a record, "mod_json" as an array, for people to read and edit.
std::string WriteModuleFile(const ModuleRecord& record);
// {"mod": {...}}, the answer of the lookup.
std::string ModuleAnswer(const ModuleRecord& record);
// The record alone, as the plain fetch shows it.
std::string RawRecord(const ModuleRecord& record);

} // namespace server::modules
