#pragma once
// The modules of the module service in SQLite or PostgreSQL, by module code; also the import and export of module
// files. Safe to use from several threads (one connection behind a lock) and from several processes on one database.

#include "server/modules/ModuleRecord.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server::lrs {
class SqlDatabase;
}

namespace server::modules {

// The checks of a module file's text before it may be stored: its shape (ReadModuleFile) and what the multiplayer
// scene can show (ModulePanels). The record, or nullopt with the problem in `problem`. The same checks for every
// road in: --import-module, the demo at start and the teachers' pages.
std::optional<ModuleRecord> CheckModuleText(const std::string& text, std::string& problem);

class ModuleStore {
public:
    // Opens or creates the database: a SQLite file, ":memory:" for tests, or a "postgresql://" URI (the store's
    // database, where the modules get a table of their own); nullptr after an error line.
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
    explicit ModuleStore(std::unique_ptr<server::lrs::SqlDatabase> db);
    std::unique_ptr<server::lrs::SqlDatabase> db_;
};

} // namespace server::modules
