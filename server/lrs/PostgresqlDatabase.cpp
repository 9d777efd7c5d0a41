#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#ifdef LARKMOOR_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

namespace server::lrs {

using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

#ifdef LARKMOOR_HAVE_LIBPQ

namespace {

// ?1, ?2 ... become $1, $2 ...; a question mark inside a quoted literal stays.
std::string ToPostgresql(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'') {
            quoted = !quoted;
        }
        out += !quoted && c == '?' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9' ? '$' : c;
    }
    return out;
}

// Deadlock detected, or a serialization failure: the transaction lost to another one and may simply run again.
bool GaveWay(const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state != nullptr && (std::strcmp(state, "40P01") == 0 || std::strcmp(state, "40001") == 0);
}

// FNV-1a over the key text: the same 64-bit advisory lock number in every process.
std::int64_t LockNumber(const std::string& key) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : key) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return static_cast<std::int64_t>(hash);
}

class PostgresqlDatabase : public SqlDatabase {
public:
    PostgresqlDatabase(PGconn* connection, std::string logName)
        : connection_(connection), logName_(std::move(logName)) {}
    ~PostgresqlDatabase() override { PQfinish(connection_); }
    PostgresqlDatabase(const PostgresqlDatabase&) = delete;
    PostgresqlDatabase& operator=(const PostgresqlDatabase&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Postgresql; }

    bool Run(const std::string& sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) override {
        std::lock_guard lock(mutex_);
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto text = TextOf(params[i])) {
                texts[i] = std::move(*text);
                values[i] = texts[i].c_str();
            }
        }
        const std::string statement = ToPostgresql(sql);
        PGresult* result = PQexecParams(connection_, statement.c_str(), static_cast<int>(params.size()), nullptr,
                                        values.data(), nullptr, nullptr, 0);
        const bool ok = Succeeded(result, "statement");
        if (ok && rows != nullptr) {
            const int count = PQntuples(result);
            const int columns = PQnfields(result);
            for (int r = 0; r < count; ++r) {
                SqlRow row;
                for (int c = 0; c < columns; ++c) {
                    if (PQgetisnull(result, r, c) != 0) {
                        row.emplace_back();
                    } else if (PQftype(result, c) == 20 || PQftype(result, c) == 23) { // int8, int4
                        row.emplace_back(static_cast<std::int64_t>(std::stoll(PQgetvalue(result, r, c))));
                    } else {
                        row.emplace_back(
                            std::string(PQgetvalue(result, r, c), static_cast<std::size_t>(PQgetlength(result, r, c))));
                    }
                }
                rows->push_back(std::move(row));
            }
        }
        PQclear(result);
        return ok;
    }

    bool RunScript(const std::string& sql) override {
        std::lock_guard lock(mutex_);
        PGresult* result = PQexec(connection_, sql.c_str());
        const bool ok = Succeeded(result, "command");
        PQclear(result);
        return ok;
    }

    bool Transaction(const std::function<bool()>& body) override {
        std::lock_guard lock(mutex_);
        for (int attempt = 1;; ++attempt) {
            if (!RunScript("BEGIN")) {
                return false;
            }
            gaveWay_ = false;
            inTransaction_ = true;
            bool ok = false;
            try {
                ok = body();
            } catch (...) {
                inTransaction_ = false;
                RunScript("ROLLBACK");
                throw;
            }
            const bool committed = ok && Commit(); // a COMMIT may give way too
            inTransaction_ = false;
            if (committed) {
                return true;
            }
            RunScript("ROLLBACK");
            if (!gaveWay_) {
                return false;
            }
            if (attempt == TRANSACTION_ATTEMPTS) {
                LogError(logName_ + ": a transaction gave way to others " + std::to_string(attempt) +
                         " times and was given up");
                return false;
            }
        }
    }

    bool LockKeys(const std::vector<std::string>& keys) override {
        std::vector<std::int64_t> numbers;
        numbers.reserve(keys.size());
        for (const std::string& key : keys) {
            numbers.push_back(LockNumber(key));
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        // One round trip; the statements run one after the other, so the locks are taken in ascending order.
        std::string script;
        for (const std::int64_t number : numbers) {
            script += "SELECT pg_advisory_xact_lock(" + std::to_string(number) + ");";
        }
        return script.empty() || RunScript(script);
    }

private:
    // COMMIT of a transaction in which a statement failed answers "ROLLBACK" without an error: that is a failure.
    bool Commit() {
        PGresult* result = PQexec(connection_, "COMMIT");
        bool ok = Succeeded(result, "command");
        if (ok && std::strcmp(PQcmdStatus(result), "COMMIT") != 0) {
            LogError(logName_ + ": a transaction was rolled back at its end after a failed statement");
            ok = false;
        }
        PQclear(result);
        return ok;
    }

    // Writes the line of a failure: a warning when the transaction will be run again, else an error.
    bool Succeeded(const PGresult* result, const char* what) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            return true;
        }
        if (inTransaction_ && GaveWay(result)) {
            gaveWay_ = true;
            LogWarning(logName_ + ": database " + what +
                       " gave way to another transaction, which is run again: " + PQresultErrorMessage(result));
        } else {
            LogError(logName_ + ": database " + what + " failed: " + PQresultErrorMessage(result));
        }
        return false;
    }

    PGconn* connection_;
    std::string logName_;
    std::recursive_mutex mutex_;
    bool inTransaction_ = false; // inside the body of Transaction, which runs it again when it gives way
    bool gaveWay_ = false;       // the current transaction lost a deadlock or a serialization conflict
};

void QuietNotices(void*, const char*) {}

} // namespace

std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string& uri, const std::string& logName) {
    PGconn* connection = PQconnectdb(uri.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The URI may carry a password: only the server's message is written.
        LogError(logName + ": PostgreSQL connection failed: " + PQerrorMessage(connection));
        PQfinish(connection);
        return nullptr;
    }
    PQsetNoticeProcessor(connection, QuietNotices, nullptr);
    LogInfo(logName + ": kept in PostgreSQL");
    return std::make_unique<PostgresqlDatabase>(connection, logName);
}

#else

std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string&, const std::string& logName) {
    LogError(logName + ": this build has no PostgreSQL support (libpq)");
    return nullptr;
}

#endif

} // namespace server::lrs
