#include "server/modules/ModuleStore.h"

#include "platform/Log.h"
#include "server/modules/ModulePanels.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace server::modules {

using platform::LogError;
using platform::LogInfo;

namespace {

constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS modules ("
                               " code TEXT PRIMARY KEY,"
                               " id INTEGER NOT NULL,"
                               " teacher_id INTEGER NOT NULL,"
                               " mod_name TEXT,"
                               " number_of_players INTEGER NOT NULL,"
                               " mod_timer_active INTEGER NOT NULL,"
                               " mod_timer_time INTEGER NOT NULL,"
                               " mod_json TEXT NOT NULL,"
                               " published INTEGER NOT NULL)";

// Finalizes the statement whatever way the caller leaves.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            LogError(std::string("Modules: SQL error: ") + sqlite3_errmsg(db));
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                           : std::string();
}

} // namespace

std::unique_ptr<ModuleStore> ModuleStore::Open(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(database.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        LogError("Modules: cannot open the database [" + database.string() +
                 "]: " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    if (sqlite3_exec(db, SCHEMA, nullptr, nullptr, &error) != SQLITE_OK) {
        LogError(std::string("Modules: cannot create the table: ") + (error != nullptr ? error : ""));
        sqlite3_free(error);
        sqlite3_close(db);
        return nullptr;
    }
    if (database != ":memory:") {
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    return std::unique_ptr<ModuleStore>(new ModuleStore(db));
}

ModuleStore::~ModuleStore() {
    sqlite3_close(db_);
}

bool ModuleStore::Put(const ModuleRecord& record) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "INSERT OR REPLACE INTO modules (code, id, teacher_id, mod_name, number_of_players,"
                     " mod_timer_active, mod_timer_time, mod_json, published) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (s.stmt == nullptr) {
        return false;
    }
    BindText(s.stmt, 1, record.code);
    sqlite3_bind_int(s.stmt, 2, record.id);
    sqlite3_bind_int(s.stmt, 3, record.teacherId);
    if (record.modName) {
        BindText(s.stmt, 4, *record.modName);
    } else {
        sqlite3_bind_null(s.stmt, 4);
    }
    sqlite3_bind_int(s.stmt, 5, record.numberOfPlayers);
    sqlite3_bind_int(s.stmt, 6, record.modTimerActive ? 1 : 0);
    sqlite3_bind_int(s.stmt, 7, record.modTimerTime);
    BindText(s.stmt, 8, record.modJson);
    sqlite3_bind_int(s.stmt, 9, record.published ? 1 : 0);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        LogError(std::string("Modules: cannot store the module [") + record.code + "]: " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::optional<ModuleRecord> ModuleStore::RecordOf(void* statement) {
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    ModuleRecord record;
    record.code = ColumnText(stmt, 0);
    record.id = sqlite3_column_int(stmt, 1);
    record.teacherId = sqlite3_column_int(stmt, 2);
    if (sqlite3_column_type(stmt, 3) != SQLITE_NULL) {
        record.modName = ColumnText(stmt, 3);
    }
    record.numberOfPlayers = sqlite3_column_int(stmt, 4);
    record.modTimerActive = sqlite3_column_int(stmt, 5) != 0;
    record.modTimerTime = sqlite3_column_int(stmt, 6);
    record.modJson = ColumnText(stmt, 7);
    record.published = sqlite3_column_int(stmt, 8) != 0;
    return record;
}

std::optional<ModuleRecord> ModuleStore::Find(const std::string& code) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT code, id, teacher_id, mod_name, number_of_players, mod_timer_active, mod_timer_time,"
                     " mod_json, published FROM modules WHERE code = ?");
    if (s.stmt == nullptr) {
        return std::nullopt;
    }
    BindText(s.stmt, 1, code);
    if (sqlite3_step(s.stmt) != SQLITE_ROW) {
        return std::nullopt;
    }
    return RecordOf(s.stmt);
}

std::vector<ModuleRecord> ModuleStore::List(std::size_t offset, std::size_t limit) {
    std::lock_guard lock(mutex_);
    std::vector<ModuleRecord> records;
    Statement s(db_, "SELECT code, id, teacher_id, mod_name, number_of_players, mod_timer_active, mod_timer_time,"
                     " mod_json, published FROM modules ORDER BY code LIMIT ? OFFSET ?");
    if (s.stmt == nullptr) {
        return records;
    }
    const auto most = static_cast<sqlite3_int64>(std::min<std::size_t>(limit, INT64_MAX));
    sqlite3_bind_int64(s.stmt, 1, most);
    sqlite3_bind_int64(s.stmt, 2, static_cast<sqlite3_int64>(std::min<std::size_t>(offset, INT64_MAX)));
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        records.push_back(*RecordOf(s.stmt));
    }
    return records;
}

bool ModuleStore::Remove(const std::string& code) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "DELETE FROM modules WHERE code = ?");
    if (s.stmt == nullptr) {
        return false;
    }
    BindText(s.stmt, 1, code);
    if (sqlite3_step(s.stmt) != SQLITE_DONE) {
        LogError(std::string("Modules: cannot remove the module [") + code + "]: " + sqlite3_errmsg(db_));
        return false;
    }
    return sqlite3_changes(db_) > 0;
}

std::size_t ModuleStore::Count() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM modules");
    if (s.stmt == nullptr || sqlite3_step(s.stmt) != SQLITE_ROW) {
        return 0;
    }
    return static_cast<std::size_t>(sqlite3_column_int64(s.stmt, 0));
}

std::optional<ModuleRecord> CheckModuleText(const std::string& text, std::string& problem) {
    auto record = ReadModuleFile(text, problem);
    if (!record) {
        return std::nullopt;
    }
    // A module the devices cannot show would leave a room waiting for a gem nobody can see.
    const auto panels = ReadPanels(PanelsFile());
    if (!panels) {
        problem = "the scene's panels are unknown";
        return std::nullopt;
    }
    if (const auto cannot = CheckAgainstPanels(record->modJson, *panels)) {
        problem = *cannot;
        return std::nullopt;
    }
    return record;
}

bool ModuleStore::ImportFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("Modules: cannot read the module file [" + file.string() + "]");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    const auto record = CheckModuleText(text.str(), problem);
    if (!record) {
        LogError("Modules: module file not imported [" + file.string() + "]: " + problem);
        return false;
    }
    if (!Put(*record)) {
        return false;
    }
    LogInfo("Modules: imported module [" + record->code + "] from [" + file.string() + "]");
    return true;
}

bool ModuleStore::ExportFile(const std::string& code, const std::filesystem::path& file) {
    const auto record = Find(code);
    if (!record) {
        LogError("Modules: no module with this code to export [" + code + "]");
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << WriteModuleFile(*record);
    if (!out) {
        LogError("Modules: cannot write the module file [" + file.string() + "]");
        return false;
    }
    LogInfo("Modules: exported module [" + code + "] to [" + file.string() + "]");
    return true;
}

} // namespace server::modules
