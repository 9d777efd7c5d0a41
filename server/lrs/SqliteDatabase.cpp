/*
 * Implements the SQL interface on one SQLite connection, whose calls are serialized by a single
 * mutex. OpenDatabase picks the backend from the location's prefix, and OpenSqlite opens the file,
 * hands the handle to a database object and sets the journal mode through it. Run takes one
 * statement from prepare to finalize in a single call. Transaction wraps a caller's body between
 * BEGIN and COMMIT or ROLLBACK, and the body reaches the database through the same object.
 */
#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"

#include <sqlite3.h>

#include <mutex>

namespace server::lrs {

using platform::LogError;

namespace {

// Owns the handle from construction on and closes it in the destructor; copying is deleted because
// a second owner would close it again.
class SqliteDatabase : public SqlDatabase {
public:
    SqliteDatabase(sqlite3* db, std::string logName) : db_(db), logName_(std::move(logName)) {}
    ~SqliteDatabase() override { sqlite3_close(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

    // Only the first statement in `sql` is compiled; scripts go through RunScript. Rows read
    // before a failing step stay in `rows`, so after false its content may be partial.
    bool Run(const std::string& sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) override {
        std::lock_guard lock(mutex_);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            LogError(logName_ + ": database statement could not be prepared: " + sqlite3_errmsg(db_));
            sqlite3_finalize(stmt);
            return false;
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, so params[0] fills ?1.
            const int at = static_cast<int>(i + 1);
            if (const auto* text = std::get_if<std::string>(&params[i])) {
                // The explicit byte count keeps zero bytes inside the text, and SQLITE_TRANSIENT
                // makes SQLite take its own copy.
                sqlite3_bind_text(stmt, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            } else if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
                sqlite3_bind_int64(stmt, at, *number);
            } else {
                sqlite3_bind_null(stmt, at);
            }
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (rows == nullptr) {
                continue;
            }
            SqlRow row;
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                default: {
                    // Text, blobs and floating-point values all arrive here as bytes; a REAL 0.5
                    // becomes "0.5". The blob is fetched before its size because fetching may
                    // convert the value, and an empty blob comes back as a null pointer.
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                    row.emplace_back(bytes != nullptr ? std::string(bytes, size) : std::string());
                }
                }
            }
            rows->push_back(std::move(row));
        }
        const bool ok = step == SQLITE_DONE;
        if (!ok) {
            LogError(logName_ + ": database statement failed: " + sqlite3_errmsg(db_));
        }
        sqlite3_finalize(stmt);
        return ok;
    }

    bool RunScript(const std::string& sql) override {
        std::lock_guard lock(mutex_);
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            LogError(logName_ + ": database command failed: " + (message != nullptr ? message : "unknown"));
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // Must not be nested: SQLite refuses a BEGIN inside a transaction, so the inner call returns
    // false without running its body.
    bool Transaction(const std::function<bool()>& body) override {
        std::lock_guard lock(mutex_);
        // IMMEDIATE takes the write lock at once, so a second process on the same file waits instead of failing
        // half-way through.
        if (!RunScript("BEGIN IMMEDIATE")) {
            return false;
        }
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            // The transaction has to be closed before the exception leaves, or the next BEGIN on
            // this connection would fail.
            RunScript("ROLLBACK");
            throw;
        }
        if (ok && RunScript("COMMIT")) {
            return true;
        }
        // Also reached when COMMIT itself fails, which can leave the transaction open.
        RunScript("ROLLBACK");
        return false;
    }

    bool LockKeys(const std::vector<std::string>&) override { return true; }

private:
    sqlite3* db_;
    std::string logName_;
    // Recursive because Transaction holds it while RunScript and the body's Run calls lock it
    // again on the same thread.
    std::recursive_mutex mutex_;
};

} // namespace

std::unique_ptr<SqlDatabase> OpenSqlite(const std::string& file, const std::string& logName) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        LogError(logName + ": database could not be opened [" + file + "]");
        // A failed open can still yield a handle, which has to be closed as well.
        sqlite3_close(db);
        return nullptr;
    }
    // Set before the first statement, so that switching the journal mode also waits up to 5
    // seconds for a lock held elsewhere.
    sqlite3_busy_timeout(db, 5000);
    auto database = std::make_unique<SqliteDatabase>(db, logName);
    // On failure the handle is closed by `database`, which already owns it.
    if (!database->RunScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")) {
        return nullptr;
    }
    return database;
}

bool IsPostgresqlUri(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

// Whatever lacks one of the two URI prefixes is taken as an SQLite file name.
std::unique_ptr<SqlDatabase> OpenDatabase(const std::string& location, const std::string& logName) {
    return IsPostgresqlUri(location) ? OpenPostgresql(location, logName) : OpenSqlite(location, logName);
}

} // namespace server::lrs
