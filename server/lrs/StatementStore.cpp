#include "server/lrs/StatementStore.h"

#include "platform/Log.h"
#include "server/lrs/StatementRules.h"

#include <sqlite3.h>

namespace server::lrs {

using Json = nlohmann::ordered_json;
using platform::LogError;

namespace {

constexpr const char* SCHEMA = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
CREATE TABLE IF NOT EXISTS statements (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    stored_ms INTEGER NOT NULL,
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

// A prepared statement that finalizes itself.
class Sql {
public:
    Sql(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
    ~Sql() { sqlite3_finalize(stmt_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, const std::optional<std::string>& text) {
        if (text) {
            Bind(index, *text);
        } else {
            sqlite3_bind_null(stmt_, index);
        }
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                               : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::optional<std::string> MboxOf(const Json& agent) {
    if (agent.is_object() && agent.contains("mbox") && agent["mbox"].is_string()) {
        return agent["mbox"].get<std::string>();
    }
    return std::nullopt;
}

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        LogError(std::string("LRS: database command failed: ") + (message != nullptr ? message : "unknown"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace

std::string CanonicalForm(const Json& statement) {
    // nlohmann::json keeps its keys sorted, so two statements that differ only in key order compare equal.
    nlohmann::json plain = nlohmann::json::parse(statement.dump());
    for (const char* key : {"id", "stored", "authority", "version"}) {
        plain.erase(key);
    }
    return plain.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::unique_ptr<StatementStore> StatementStore::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        LogError("LRS: statement database could not be opened [" + file.string() + "]");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    if (!Exec(db, SCHEMA)) {
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<StatementStore>(new StatementStore(db));
}

StatementStore::StatementStore(sqlite3* db) : db_(db) {}

StatementStore::~StatementStore() {
    sqlite3_close(db_);
}

InsertResult StatementStore::Insert(const std::vector<Json>& statements, const Json& authority,
                                    std::int64_t storedMillis) {
    std::lock_guard lock(mutex_);
    InsertResult result;
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        return result;
    }
    Sql find(db_, "SELECT canonical FROM statements WHERE id = ?1");
    Sql insert(db_, "INSERT INTO statements (id, stored_ms, actor_mbox, object_mbox, verb_id, object_id, "
                    "registration, canonical, document) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!find.Ok() || !insert.Ok()) {
        LogError(std::string("LRS: database statement could not be prepared: ") + sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return result;
    }
    const std::string stored = FormatTimestamp(storedMillis);
    for (const Json& statement : statements) {
        const std::string id = statement["id"].get<std::string>();
        const std::string canonical = CanonicalForm(statement);
        find.Reset();
        find.Bind(1, id);
        if (find.Step() == SQLITE_ROW) {
            if (find.Text(0) != canonical) {
                Exec(db_, "ROLLBACK");
                result.outcome = InsertOutcome::Conflict;
                result.conflictId = id;
                result.ids.clear();
                return result;
            }
            result.ids.push_back(id);
            continue;
        }
        Json document = statement;
        document["stored"] = stored;
        document["authority"] = authority;
        if (!document.contains("timestamp")) {
            document["timestamp"] = stored;
        }
        if (!document.contains("version")) {
            document["version"] = "1.0.0";
        }
        const Json& object = statement["object"];
        std::optional<std::string> objectId;
        if (object.value("objectType", "Activity") == "Activity" && object.contains("id")) {
            objectId = object["id"].get<std::string>();
        }
        std::optional<std::string> registration;
        if (statement.contains("context") && statement["context"].contains("registration")) {
            registration = statement["context"]["registration"].get<std::string>();
        }
        insert.Reset();
        insert.Bind(1, id);
        insert.Bind(2, storedMillis);
        insert.Bind(3, MboxOf(statement["actor"]));
        insert.Bind(4, MboxOf(object));
        insert.Bind(5, statement["verb"]["id"].get<std::string>());
        insert.Bind(6, objectId);
        insert.Bind(7, registration);
        insert.Bind(8, canonical);
        insert.Bind(9, document.dump(-1, ' ', false, Json::error_handler_t::replace));
        if (insert.Step() != SQLITE_DONE) {
            LogError(std::string("LRS: statement could not be stored: ") + sqlite3_errmsg(db_));
            Exec(db_, "ROLLBACK");
            result.ids.clear();
            return result;
        }
        result.ids.push_back(id);
    }
    if (!Exec(db_, "COMMIT")) {
        Exec(db_, "ROLLBACK");
        result.ids.clear();
        return result;
    }
    result.outcome = InsertOutcome::Stored;
    return result;
}

std::optional<std::string> StatementStore::Find(const std::string& id) {
    std::lock_guard lock(mutex_);
    Sql find(db_, "SELECT document FROM statements WHERE id = ?1");
    find.Bind(1, id);
    if (find.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return find.Text(0);
}

StatementPage StatementStore::Query(const StatementFilter& filter) {
    std::string sql = "SELECT seq, document FROM statements WHERE 1";
    int index = 0;
    std::vector<std::pair<int, std::string>> texts;
    std::vector<std::pair<int, std::int64_t>> numbers;
    if (filter.agentMbox) {
        ++index;
        sql += " AND (actor_mbox = ?" + std::to_string(index) + " OR object_mbox = ?" + std::to_string(index) + ")";
        texts.emplace_back(index, *filter.agentMbox);
    }
    if (filter.verbId) {
        sql += " AND verb_id = ?" + std::to_string(++index);
        texts.emplace_back(index, *filter.verbId);
    }
    if (filter.activityId) {
        sql += " AND object_id = ?" + std::to_string(++index);
        texts.emplace_back(index, *filter.activityId);
    }
    if (filter.registration) {
        sql += " AND registration = ?" + std::to_string(++index);
        texts.emplace_back(index, *filter.registration);
    }
    if (filter.sinceMillis) {
        sql += " AND stored_ms > ?" + std::to_string(++index);
        numbers.emplace_back(index, *filter.sinceMillis);
    }
    if (filter.untilMillis) {
        sql += " AND stored_ms <= ?" + std::to_string(++index);
        numbers.emplace_back(index, *filter.untilMillis);
    }
    if (filter.cursor) {
        sql += std::string(" AND seq ") + (filter.ascending ? ">" : "<") + " ?" + std::to_string(++index);
        numbers.emplace_back(index, *filter.cursor);
    }
    const int limit = filter.limit <= 0 || filter.limit > PAGE_SIZE ? PAGE_SIZE : filter.limit;
    // One row more than the page tells whether a more link is needed.
    sql += std::string(" ORDER BY seq ") + (filter.ascending ? "ASC" : "DESC") + " LIMIT " + std::to_string(limit + 1);

    std::lock_guard lock(mutex_);
    Sql query(db_, sql);
    StatementPage page;
    if (!query.Ok()) {
        LogError(std::string("LRS: query could not be prepared: ") + sqlite3_errmsg(db_));
        return page;
    }
    for (const auto& [at, text] : texts) {
        query.Bind(at, text);
    }
    for (const auto& [at, number] : numbers) {
        query.Bind(at, number);
    }
    std::int64_t lastSeq = 0;
    while (query.Step() == SQLITE_ROW) {
        if (static_cast<int>(page.statements.size()) == limit) {
            page.nextCursor = lastSeq;
            break;
        }
        lastSeq = query.Int(0);
        page.statements.push_back(query.Text(1));
    }
    return page;
}

std::int64_t StatementStore::Count() {
    std::lock_guard lock(mutex_);
    Sql count(db_, "SELECT COUNT(*) FROM statements");
    return count.Step() == SQLITE_ROW ? count.Int(0) : 0;
}

bool StatementStore::Rewrite(const std::string& id, const Json& document) {
    std::lock_guard lock(mutex_);
    // Freed space is overwritten and the write-ahead log emptied, so the old text is in no file afterwards.
    if (!Exec(db_, "PRAGMA secure_delete=ON")) {
        return false;
    }
    Sql update(db_, "UPDATE statements SET canonical = ?1, document = ?2 WHERE id = ?3");
    update.Bind(1, CanonicalForm(document));
    update.Bind(2, document.dump(-1, ' ', false, Json::error_handler_t::replace));
    update.Bind(3, id);
    if (!update.Ok() || update.Step() != SQLITE_DONE) {
        LogError(std::string("LRS: statement could not be rewritten: ") + sqlite3_errmsg(db_));
        return false;
    }
    return Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace server::lrs
