#pragma once
// The modules of the module service in SQLite, by module code; also the import and export of module files.
// Safe to use from several threads (one connection behind a lock).

#include "server/modules/ModuleRecord.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server::modules {

// The checks of a module file's text before it may be stored: its shape (ReadModuleFile) and what the multiplayer
// scene can show (ModulePanels). The record, or nullopt with the problem in `problem`. The same checks for every
// road in: --import-module, the demo at start and the teachers' pages.
std::optional<ModuleRecord> CheckModuleText(const std::string& text, std::string& problem);

class ModuleStore {
public:
    // Opens or creates the database (":memory:" for tests); nullptr after an error line.
    static std::unique_ptr<ModuleStore> Open(const std::filesystem::path& database);
    ~ModuleStore();
    ModuleStore(const ModuleStore&) = delete;
    ModuleStore& operator=(const ModuleStore&) = delete;

    // Adds the module or replaces the one with the same code.
    bool Put(const ModuleRecord& record);
    std::optional<ModuleRecord> Find(const std::string& code);
    std::size_t Count();
    // Every module, by code; `offset` and `limit` page through them.
    std::vector<ModuleRecord> List(std::size_t offset = 0, std::size_t limit = SIZE_MAX);
    // False when there was no module with this code.
    bool Remove(const std::string& code);

    // A module file into the store; false after an error line naming the file and the fault.
    bool ImportFile(const std::filesystem::path& file);
    // The module with this code into a module file; false after an error line.
    bool ExportFile(const std::string& code, const std::filesystem::path& file);

private:
    std::optional<ModuleRecord> RecordOf(void* statement);
    explicit ModuleStore(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::mutex mutex_;
};

} // namespace server::modules
