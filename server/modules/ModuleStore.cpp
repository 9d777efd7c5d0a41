/*
 * Keeps module records in one table, keyed by code, and moves them between that table and module
 * files. Open connects and migrates the schema before it constructs the store, so the other
 * methods can rely on the table being there. Put writes a record's nine fields and RecordOf turns
 * a row back into a record, which ties it to the column order of the SELECTs in Find and List.
 * ImportFile passes a file's text through CheckModuleText and hands the record to Put; ExportFile
 * goes the other way, through Find and WriteModuleFile.
 */
#include "server/modules/ModuleStore.h"

#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StoreSchema.h"
#include "server/modules/ModulePanels.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace server::modules {

using platform::LogError;
using platform::LogInfo;

using server::lrs::IntOf;
using server::lrs::SqlRow;
using server::lrs::SqlValue;
using server::lrs::TextOf;

namespace {

// Version 1: the table as modules.sqlite has always had it.
constexpr const char* STEP_ONE = "CREATE TABLE IF NOT EXISTS modules ("
                                 " code TEXT PRIMARY KEY,"
                                 " id INTEGER NOT NULL,"
                                 " teacher_id INTEGER NOT NULL,"
                                 " mod_name TEXT,"
                                 " number_of_players INTEGER NOT NULL,"
                                 " mod_timer_active INTEGER NOT NULL,"
                                 " mod_timer_time INTEGER NOT NULL,"
                                 " mod_json TEXT NOT NULL,"
                                 " published INTEGER NOT NULL)";

} // namespace

std::unique_ptr<ModuleStore> ModuleStore::Open(const std::filesystem::path& database) {
    std::unique_ptr<server::lrs::SqlDatabase> db = server::lrs::OpenDatabase(database.string(), "Modules");
    if (!db) {
        // A PostgreSQL URI can carry a password, so the log gets only the word in its place; a
        // file path is logged as it is.
        LogError("Modules: cannot open the database [" +
                 (server::lrs::IsPostgresqlUri(database.string()) ? std::string("PostgreSQL") : database.string()) +
                 "]");
        return nullptr;
    }
    // IF NOT EXISTS in this first step keeps a table that is already there, with its rows. For the
    // same reason a column added to that statement would not reach an existing table: it needs a
    // further step.
    const std::vector<server::lrs::SchemaStep> steps = {
        [](server::lrs::SqlDatabase& at) { return at.RunScript(STEP_ONE); }};
    if (!server::lrs::MigrateSchema(*db, "modules_schema", steps, "Modules")) {
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<ModuleStore>(new ModuleStore(std::move(db)));
}

ModuleStore::ModuleStore(std::unique_ptr<server::lrs::SqlDatabase> db) : db_(std::move(db)) {}

ModuleStore::~ModuleStore() = default;

// The values bind by position, ?1 to ?9 in the order of the column list, so the two must change
// together. The record is stored unchecked: text from outside has to pass CheckModuleText first,
// as in ImportFile.
bool ModuleStore::Put(const ModuleRecord& record) {
    // One statement, so a module imported through two servers at once is one whole row.
    if (!db_->Run("INSERT INTO modules (code, id, teacher_id, mod_name, number_of_players, mod_timer_active,"
                  " mod_timer_time, mod_json, published) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                  " ON CONFLICT (code) DO UPDATE SET id = excluded.id, teacher_id = excluded.teacher_id,"
                  " mod_name = excluded.mod_name, number_of_players = excluded.number_of_players,"
                  " mod_timer_active = excluded.mod_timer_active, mod_timer_time = excluded.mod_timer_time,"
                  " mod_json = excluded.mod_json, published = excluded.published",
                  {record.code, std::int64_t(record.id), std::int64_t(record.teacherId),
                   record.modName ? SqlValue(*record.modName) : SqlValue(), std::int64_t(record.numberOfPlayers),
                   std::int64_t(record.modTimerActive ? 1 : 0), std::int64_t(record.modTimerTime), record.modJson,
                   std::int64_t(record.published ? 1 : 0)})) {
        LogError("Modules: cannot store the module [" + record.code + "]");
        return false;
    }
    return true;
}

namespace {

// Reads by position, from code at 0 to published at 8. A column moved or added in Find's SELECT
// must move here and in List's SELECT too.
ModuleRecord RecordOf(const server::lrs::SqlRow& row) {
    ModuleRecord record;
    record.code = TextOf(row[0]).value_or("");
    record.id = static_cast<int>(IntOf(row[1]));
    record.teacherId = static_cast<int>(IntOf(row[2]));
    record.modName = TextOf(row[3]);
    record.numberOfPlayers = static_cast<int>(IntOf(row[4]));
    record.modTimerActive = IntOf(row[5]) != 0;
    record.modTimerTime = static_cast<int>(IntOf(row[6]));
    record.modJson = TextOf(row[7]).value_or("");
    record.published = IntOf(row[8]) != 0;
    return record;
}

} // namespace

// Gives nullopt for an unknown code and for a failed query alike, so callers cannot tell the two
// apart.
std::optional<ModuleRecord> ModuleStore::Find(const std::string& code) {
    std::vector<SqlRow> rows;
    if (!db_->Run("SELECT code, id, teacher_id, mod_name, number_of_players, mod_timer_active, mod_timer_time,"
                  " mod_json, published FROM modules WHERE code = ?1",
                  {code}, &rows) ||
        rows.empty()) {
        return std::nullopt;
    }
    return RecordOf(rows[0]);
}

std::vector<ModuleRecord> ModuleStore::List(std::size_t offset, std::size_t limit) {
    std::vector<ModuleRecord> records;
    std::vector<SqlRow> rows;
    // SQL takes signed 64-bit numbers. The default limit SIZE_MAX would turn into -1 on a 64-bit
    // platform, which PostgreSQL refuses as a LIMIT; clamped, it becomes 9223372036854775807, in
    // effect no limit.
    const auto most = static_cast<std::int64_t>(std::min<std::size_t>(limit, INT64_MAX));
    const auto skip = static_cast<std::int64_t>(std::min<std::size_t>(offset, INT64_MAX));
    if (!db_->Run("SELECT code, id, teacher_id, mod_name, number_of_players, mod_timer_active, mod_timer_time,"
                  " mod_json, published FROM modules ORDER BY code LIMIT ?1 OFFSET ?2",
                  {most, skip}, &rows)) {
        return records;
    }
    for (const auto& row : rows) {
        records.push_back(RecordOf(row));
    }
    return records;
}

bool ModuleStore::Remove(const std::string& code) {
    // RETURNING yields a row for a deleted module, so an empty result means that the code was
    // unknown. That case returns false without an error line; a failed statement logs one.
    std::vector<SqlRow> rows;
    if (!db_->Run("DELETE FROM modules WHERE code = ?1 RETURNING code", {code}, &rows)) {
        LogError("Modules: cannot remove the module [" + code + "]");
        return false;
    }
    return !rows.empty();
}

std::size_t ModuleStore::Count() {
    std::vector<SqlRow> rows;
    // A failed query counts as 0, the same answer as for an empty table.
    if (!db_->Run("SELECT COUNT(*) FROM modules", {}, &rows) || rows.empty()) {
        return 0;
    }
    return static_cast<std::size_t>(IntOf(rows[0][0]));
}

std::optional<ModuleRecord> CheckModuleText(const std::string& text, std::string& problem) {
    auto record = ReadModuleFile(text, problem);
    if (!record) {
        return std::nullopt;
    }
    // A module the devices cannot show would leave a room waiting for a gem nobody can see.
    const auto panels = ReadPanels(PanelsFile());
    // Without the panels there is nothing to compare the module with, so it is refused rather than
    // let through unchecked.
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
    // Put has already logged its failure, so no second line is written here.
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
    // Opened only after Find succeeded: truncating earlier would empty an existing file when the
    // code is unknown.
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
