/*
 * Stores statements as rows of one SQLite table. Add inserts a row and Waiting reads those with
 * aside = 0; a row then leaves through Remove, stays with higher counts after CountAttempt, or is
 * kept with aside = 1 after SetAside. The methods share the connection db_, which Open prepares
 * and the destructor closes; the local Sql objects are finalized before that.
 */
#include "records/StatementOutbox.h"

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Uuid.h"

#include <sqlite3.h>

#include <chrono>

using platform::LogError;

namespace {

// AUTOINCREMENT never hands out a used seq again, so seq order is insertion order even after
// deletions. In WAL mode with synchronous=NORMAL a commit survives a crash of the app, while a
// power loss may drop the latest ones.
constexpr const char* SCHEMA = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
CREATE TABLE IF NOT EXISTS outbox (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    body TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    aside INTEGER NOT NULL DEFAULT 0,
    status INTEGER,
    answer TEXT
);
CREATE INDEX IF NOT EXISTS outbox_waiting ON outbox(aside, seq);
)";

// Outboxes written before the store's answered failures were counted get the column on opening.
constexpr const char* ANSWERED_COLUMN = "ALTER TABLE outbox ADD COLUMN answered INTEGER NOT NULL DEFAULT 0";

// Owns one prepared statement for its scope. A failed prepare leaves stmt_ null and Step then
// reports SQLITE_ERROR, so callers can rely on Step's result. Parameters count from 1, columns
// from 0.
class Sql {
public:
    Sql(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Sql() { sqlite3_finalize(stmt_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as WithId's result may
        // be gone before Step.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return stmt_ != nullptr ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string Text(int column) const {
        // The text is fetched before its byte count, since fetching may convert the value; a NULL
        // column becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                               : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    sqlite3_stmt* Raw() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace

std::unique_ptr<StatementOutbox> StatementOutbox::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    platform::MakeOwnerOnlyFile(file.string()); // the statements name the pupil
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        LogError("xAPI: statement outbox could not be opened [" + file.string() + "]");
        // A failed sqlite3_open usually still hands back a connection, which has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    std::unique_ptr<StatementOutbox> outbox(new StatementOutbox(db));
    if (!outbox->Exec(SCHEMA)) {
        LogError("xAPI: statement outbox could not be prepared [" + file.string() + "]");
        return nullptr;
    }
    Sql hasAnswered(db, "SELECT COUNT(*) FROM pragma_table_info('outbox') WHERE name = 'answered'");
    // SCHEMA creates the table without this column, so a new file takes this branch as well; the
    // check is needed because adding an existing column is an error.
    if (hasAnswered.Step() != SQLITE_ROW || hasAnswered.Int(0) == 0) {
        if (!outbox->Exec(ANSWERED_COLUMN)) {
            LogError("xAPI: statement outbox could not be prepared [" + file.string() + "]");
            return nullptr;
        }
    }
    return outbox;
}

StatementOutbox::~StatementOutbox() {
    sqlite3_close(db_);
}

bool StatementOutbox::Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        LogError(std::string("xAPI: outbox command failed: ") + (message != nullptr ? message : "unknown"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::string StatementOutbox::WithId(const std::string& statementText, const std::string& id) {
    if (statementText.empty() || statementText.front() != '{') {
        return statementText;
    }
    // True for {} or { }, where the first character after the brace that is not white space is the
    // closing one. No comma may follow the id then: {} gives {"id":"u"}, while {"a":1} gives
    // {"id":"u","a":1}.
    const bool emptyObject = statementText.find_first_not_of(" \t\r\n", 1) == statementText.find('}');
    return R"({"id":")" + id + (emptyObject ? "\"" : "\",") + statementText.substr(1);
}

std::optional<std::string> StatementOutbox::Add(const std::string& statementText) {
    // The same id goes into the row and the body, because the sender matches the store's
    // confirmation against it and removes the row by it.
    const std::string id = platform::NewUuid();
    Sql insert(db_, "INSERT INTO outbox (id, body, created_ms) VALUES (?1, ?2, ?3)");
    insert.Bind(1, id);
    insert.Bind(2, WithId(statementText, id));
    insert.Bind(
        3, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
               .count());
    if (insert.Step() != SQLITE_DONE) {
        LogError(std::string("xAPI: statement could not be written to the outbox: ") + sqlite3_errmsg(db_));
        return std::nullopt;
    }
    return id;
}

std::vector<OutboxEntry> StatementOutbox::Waiting(std::size_t limit, const std::set<std::string>& skip) {
    std::vector<OutboxEntry> entries;
    // Statements tried fewer times go first, so one that keeps failing cannot hold back the others.
    Sql select(db_, "SELECT id, body, attempts FROM outbox WHERE aside = 0 ORDER BY attempts, seq LIMIT ?1");
    // Skipped rows use up the SQL limit, so it is widened: limit 3 with two ids in flight reads up
    // to 5 rows, leaving 3 even if both are among them.
    select.Bind(1, static_cast<std::int64_t>(limit + skip.size()));
    while (entries.size() < limit && select.Step() == SQLITE_ROW) {
        std::string id = select.Text(0);
        if (skip.count(id) != 0) {
            continue;
        }
        entries.push_back({std::move(id), select.Text(1), static_cast<int>(select.Int(2))});
    }
    return entries;
}

void StatementOutbox::Remove(const std::string& id) {
    Sql remove(db_, "DELETE FROM outbox WHERE id = ?1");
    remove.Bind(1, id);
    if (remove.Step() != SQLITE_DONE) {
        LogError(std::string("xAPI: outbox could not drop a delivered statement: ") + sqlite3_errmsg(db_));
    }
}

void StatementOutbox::Remove(const std::vector<std::string>& ids) {
    if (ids.empty()) {
        return;
    }
    Exec("BEGIN");
    Sql remove(db_, "DELETE FROM outbox WHERE id = ?1");
    for (const std::string& id : ids) {
        // A statement that has been stepped must be reset before it can be bound again.
        sqlite3_reset(remove.Raw());
        remove.Bind(1, id);
        remove.Step();
    }
    // A failed commit can leave the transaction open, and the next BEGIN would then fail.
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
    }
}

// attempts counts each failure and drives the order in Waiting; answered counts only those with an
// HTTP answer. Two time-outs and one 503 give attempts 3 and a return value of 1; an unknown id
// gives 0.
int StatementOutbox::CountAttempt(const std::string& id, bool storeAnswered) {
    Sql update(db_, "UPDATE outbox SET attempts = attempts + 1, answered = answered + ?2 WHERE id = ?1");
    update.Bind(1, id);
    update.Bind(2, static_cast<std::int64_t>(storeAnswered ? 1 : 0));
    update.Step();
    Sql select(db_, "SELECT answered FROM outbox WHERE id = ?1");
    select.Bind(1, id);
    return select.Step() == SQLITE_ROW ? static_cast<int>(select.Int(0)) : 0;
}

void StatementOutbox::SetAside(const std::string& id, long status, const std::string& answer) {
    Sql update(db_, "UPDATE outbox SET aside = 1, status = ?2, answer = ?3, attempts = attempts + 1 WHERE id = ?1");
    update.Bind(1, id);
    update.Bind(2, static_cast<std::int64_t>(status));
    update.Bind(3, answer);
    if (update.Step() != SQLITE_DONE) {
        LogError(std::string("xAPI: outbox could not set a statement aside: ") + sqlite3_errmsg(db_));
    }
}

std::size_t StatementOutbox::WaitingCount() {
    Sql count(db_, "SELECT COUNT(*) FROM outbox WHERE aside = 0");
    return count.Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

std::size_t StatementOutbox::AsideCount() {
    Sql count(db_, "SELECT COUNT(*) FROM outbox WHERE aside = 1");
    return count.Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

std::string StatementOutbox::AsideAnswer(const std::string& id) {
    Sql select(db_, "SELECT answer FROM outbox WHERE id = ?1 AND aside = 1");
    select.Bind(1, id);
    return select.Step() == SQLITE_ROW ? select.Text(0) : std::string();
}
