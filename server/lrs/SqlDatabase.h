#pragma once
// The store's database connection behind one small interface, so the statement and document stores run on SQLite
// (a file in the data folder) or on a PostgreSQL server with the same SQL. Parameters are written ?1, ?2, ...;
// every call holds the connection's lock, and Transaction runs its body as one transaction. The accounts and the
// module service use it too, so one PostgreSQL database can hold everything a server keeps.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server::lrs {

// NULL, a whole number or text (blobs travel as text of any bytes).
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

enum class SqlDialect { Sqlite, Postgresql };

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    virtual SqlDialect Dialect() const = 0;
    // Runs one SQL statement; the rows it returns are appended to `rows` when given. False, with an error line, on
    // failure. On PostgreSQL a statement outside a transaction whose connection was lost is run once more on the
    // reopened connection; the server may have run it already when the connection broke while it ran, so such
    // statements are ones that may run twice (reads, upserts, deletes by key).
    virtual bool Run(const std::string& sql, const std::vector<SqlValue>& params = {},
                     std::vector<SqlRow>* rows = nullptr) = 0;
    // Several statements without parameters (the schema).
    virtual bool RunScript(const std::string& sql) = 0;
    // Runs `body` inside BEGIN ... COMMIT (ROLLBACK when it returns false or fails), with the connection to itself.
    // On PostgreSQL a transaction that lost a deadlock or a serialization conflict to another one is run again (up
    // to TRANSACTION_ATTEMPTS times in all), so `body` must start from scratch each time it is called. So is one
    // whose connection was lost before its COMMIT, on the reopened connection; one that lost it during the COMMIT
    // fails, since it may have been stored.
    virtual bool Transaction(const std::function<bool()>& body) = 0;
    // Inside a transaction: holds a lock on each named thing until the transaction ends, taken in one fixed order
    // whatever the order of `keys`, so two transactions that lock the same things never wait for each other. Nothing
    // to do on SQLite, whose write transactions hold the whole database.
    virtual bool LockKeys(const std::vector<std::string>& keys) = 0;
};

constexpr int TRANSACTION_ATTEMPTS = 5;
// After a failed try to reopen a lost PostgreSQL connection, calls fail at once until this much time has passed, so
// a database that is down does not turn every request into a connection attempt.
constexpr std::int64_t REOPEN_INTERVAL_MS = 1000;

// ":memory:" or a file path. `logName` starts the connection's log lines ("LRS", "Accounts", "Modules").
std::unique_ptr<SqlDatabase> OpenSqlite(const std::string& file, const std::string& logName = "LRS");
// "postgresql://USER@HOST:PORT/DB" (libpq's connection URI). Empty, with an error line, when the connection fails or
// the build has no PostgreSQL support. `nowMs` is the clock of REOPEN_INTERVAL_MS (milliseconds of a steady clock;
// empty for the system's).
std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string& uri, const std::string& logName = "LRS",
                                            std::function<std::int64_t()> nowMs = {});
// Either of the two by the form of `location`.
std::unique_ptr<SqlDatabase> OpenDatabase(const std::string& location, const std::string& logName = "LRS");
bool IsPostgresqlUri(const std::string& location);

inline std::optional<std::string> TextOf(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return std::nullopt;
}

inline std::int64_t IntOf(const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        try {
            return std::stoll(*text);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

inline SqlValue OptionalText(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue();
}

} // namespace server::lrs
