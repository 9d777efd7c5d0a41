/*
 * Brings a database up to date by running the numbered steps it has not had yet. MigrateSchema is
 * the general part: inside one transaction it takes a lock on PostgreSQL, reads the version from a
 * one-row table, runs the later steps in order and writes the new number. MigrateStoreSchema gives
 * it the store's own three steps, of which the second also fills the new index tables from the
 * documents already stored. Because tables and version number change in the same transaction, the
 * number cannot run ahead of the steps.
 */
#include "server/lrs/StoreSchema.h"

#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementIndex.h"

#include <string>

namespace server::lrs {

using platform::LogError;
using platform::LogInfo;

namespace {

// Version 1: the statements table as the first store made it.
std::string StepOne(SqlDialect dialect) {
    // The dialects differ only in how a table numbers its own rows, which is why this step is a
    // function and the later ones are plain text.
    const std::string seq =
        dialect == SqlDialect::Sqlite ? "seq INTEGER PRIMARY KEY AUTOINCREMENT" : "seq BIGSERIAL PRIMARY KEY";
    // IF NOT EXISTS matters for a database that has the statements table but no version yet: it
    // counts as version 0, and this step leaves its table and rows as they are.
    return "CREATE TABLE IF NOT EXISTS statements (" + seq + R"(,
    id TEXT NOT NULL UNIQUE,
    stored_ms BIGINT NOT NULL,
    actor_mbox TEXT,
    object_mbox TEXT,
    verb_id TEXT,
    object_id TEXT,
    registration TEXT,
    canonical TEXT NOT NULL,
    document TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS statements_actor ON statements(actor_mbox);
CREATE INDEX IF NOT EXISTS statements_verb ON statements(verb_id);
)";
}

// Version 2: voiding, the agent and activity index, attachments, activity definitions and documents.
constexpr const char* STEP_TWO = R"(
ALTER TABLE statements ADD COLUMN voided INTEGER NOT NULL DEFAULT 0;
ALTER TABLE statements ADD COLUMN ref_target TEXT;
CREATE INDEX IF NOT EXISTS statements_ref ON statements(ref_target);
CREATE INDEX IF NOT EXISTS statements_registration ON statements(registration);
CREATE TABLE IF NOT EXISTS statement_agents (
    seq BIGINT NOT NULL,
    agent TEXT NOT NULL,
    direct INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS statement_agents_by_agent ON statement_agents(agent, seq);
CREATE TABLE IF NOT EXISTS statement_activities (
    seq BIGINT NOT NULL,
    activity TEXT NOT NULL,
    direct INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS statement_activities_by_activity ON statement_activities(activity, seq);
CREATE TABLE IF NOT EXISTS attachments (
    sha2 TEXT PRIMARY KEY,
    content_type TEXT NOT NULL,
    content TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS activities (
    id TEXT PRIMARY KEY,
    definition TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS documents (
    kind TEXT NOT NULL,
    activity_id TEXT NOT NULL,
    agent TEXT NOT NULL,
    registration TEXT NOT NULL,
    doc_id TEXT NOT NULL,
    content TEXT NOT NULL,
    content_type TEXT NOT NULL,
    etag TEXT NOT NULL,
    updated_ms BIGINT NOT NULL,
    PRIMARY KEY (kind, activity_id, agent, registration, doc_id)
);
)";

// Version 3: the game's login query (an agent and a verb) over a large store. The agents' and activities' index also
// holds `direct`, so a query reads the statements' positions from the index alone; and a statement's position with
// its verb lets the verb be checked without reading each of the agent's statements.
constexpr const char* STEP_THREE = R"(
CREATE INDEX IF NOT EXISTS statement_agents_by_agent_direct ON statement_agents(agent, direct, seq);
DROP INDEX IF EXISTS statement_agents_by_agent;
CREATE INDEX IF NOT EXISTS statement_activities_by_activity_direct ON statement_activities(activity, direct, seq);
DROP INDEX IF EXISTS statement_activities_by_activity;
CREATE INDEX IF NOT EXISTS statements_seq_verb ON statements(seq, verb_id);
)";

// Statements stored before version 2 get their index rows from their documents.
bool IndexExisting(SqlDatabase& database) {
    // Runs after STEP_TWO, whose tables and ref_target column it fills. The index tables have no
    // unique key, so a second run would double their rows; the version number keeps the step from
    // being repeated. All documents are held in memory at once, and in a new database there are
    // none.
    std::vector<SqlRow> rows;
    if (!database.Run("SELECT seq, document FROM statements", {}, &rows)) {
        return false;
    }
    for (const SqlRow& row : rows) {
        // Parsing without exceptions turns a null or broken document into a value that is not an
        // object, so the check below passes over that row instead of ending the migration.
        const auto document = nlohmann::ordered_json::parse(TextOf(row[1]).value_or(""), nullptr, false);
        if (!document.is_object() || !document.contains("verb") || !document["verb"].contains("id")) {
            continue;
        }
        const StatementIndex index = IndexOf(document);
        const std::int64_t seq = IntOf(row[0]);
        for (const IndexEntry& agent : index.agents) {
            database.Run("INSERT INTO statement_agents (seq, agent, direct) VALUES (?1, ?2, ?3)",
                         {seq, agent.key, std::int64_t(agent.direct ? 1 : 0)});
        }
        for (const IndexEntry& activity : index.activities) {
            database.Run("INSERT INTO statement_activities (seq, activity, direct) VALUES (?1, ?2, ?3)",
                         {seq, activity.key, std::int64_t(activity.direct ? 1 : 0)});
        }
        if (index.refTarget) {
            database.Run("UPDATE statements SET ref_target = ?1 WHERE seq = ?2", {*index.refTarget, seq});
        }
    }
    return true;
}

// The table's name is joined into the SQL because a parameter cannot stand for a name, so callers
// must pass a fixed one such as "lrs_schema".
int CurrentVersion(SqlDatabase& database, const std::string& versionTable) {
    std::vector<SqlRow> rows;
    // A version table just created has no row, which counts as version 0 and makes every step run.
    if (!database.Run("SELECT version FROM " + versionTable, {}, &rows) || rows.empty()) {
        return 0;
    }
    return static_cast<int>(IntOf(rows[0][0]));
}

} // namespace

bool MigrateSchema(SqlDatabase& database, const std::string& versionTable, const std::vector<SchemaStep>& steps,
                   const std::string& logName) {
    // The number of steps is the newest version.
    const int target = static_cast<int>(steps.size());
    const bool ok = database.Transaction([&] {
        // Every schema of the server takes the same lock: they migrate rarely, and never wait for each other's.
        if (database.Dialect() == SqlDialect::Postgresql &&
            !database.Run("SELECT pg_advisory_xact_lock(7416001)", {}, nullptr)) {
            return false;
        }
        // The lock comes before this and before the version is read: a second process waits here
        // until the first has finished, then finds the new version and has nothing to do.
        // PostgreSQL releases the lock at the end of the transaction, so there is no unlock.
        if (!database.RunScript("CREATE TABLE IF NOT EXISTS " + versionTable + " (version INTEGER NOT NULL)")) {
            return false;
        }
        const int version = CurrentVersion(database, versionTable);
        // A database with a higher version than this program knows is accepted and left unchanged.
        if (version >= target) {
            return true;
        }
        // steps[n] leads from version n to n + 1: a database at version 1 with three steps runs
        // steps[1] and steps[2].
        for (int step = version; step < target; ++step) {
            if (!steps[static_cast<std::size_t>(step)](database)) {
                return false;
            }
        }
        // The table has no key, so the old row is removed first; CurrentVersion reads just the
        // first row and relies on there being one.
        database.Run("DELETE FROM " + versionTable);
        if (!database.Run("INSERT INTO " + versionTable + " (version) VALUES (?1)", {std::int64_t(target)})) {
            return false;
        }
        LogInfo(logName + ": database schema brought to version " + std::to_string(target));
        return true;
    });
    if (!ok) {
        LogError(logName + ": database schema could not be brought up to date");
    }
    return ok;
}

bool MigrateStoreSchema(SqlDatabase& database) {
    // The position in the list is the version, so new steps go at the end. Editing or reordering
    // old ones does not reach databases that are already past them.
    const std::vector<SchemaStep> steps = {
        [](SqlDatabase& db) { return db.RunScript(StepOne(db.Dialect())); },
        [](SqlDatabase& db) { return db.RunScript(STEP_TWO) && IndexExisting(db); },
        [](SqlDatabase& db) { return db.RunScript(STEP_THREE); },
    };
    // A new version needs its step, STORE_SCHEMA_VERSION and this number changed together.
    static_assert(STORE_SCHEMA_VERSION == 3, "one step per version");
    return MigrateSchema(database, "lrs_schema", steps, "LRS");
}

} // namespace server::lrs
