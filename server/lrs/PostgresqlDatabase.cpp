#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>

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

// libpq's notices (a ROLLBACK outside a transaction, a table that exists already) are not the log's business.
void QuietNotices(void*, const char*) {}

// A server message on one line of the log, without its line breaks and trailing ones.
std::string OneLine(const char* message) {
    std::string line;
    for (const char* c = message; c != nullptr && *c != '\0'; ++c) {
        const bool space = *c == '\n' || *c == '\r' || *c == '\t' || *c == ' ';
        if (!space) {
            line += *c;
        } else if (!line.empty() && line.back() != ' ') {
            line += ' ';
        }
    }
    if (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

class PostgresqlDatabase : public SqlDatabase {
public:
    PostgresqlDatabase(PGconn* connection, std::string logName, std::function<std::int64_t()> nowMs)
        : connection_(connection), logName_(std::move(logName)), nowMs_(std::move(nowMs)) {}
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
        PGresult* result = Execute("statement", [&] {
            return PQexecParams(connection_, statement.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                nullptr, nullptr, 0);
        });
        if (result == nullptr) {
            return false;
        }
        if (rows != nullptr) {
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
        return true;
    }

    bool RunScript(const std::string& sql) override {
        std::lock_guard lock(mutex_);
        PGresult* result = Execute("command", [&] { return PQexec(connection_, sql.c_str()); });
        const bool ok = result != nullptr;
        PQclear(result);
        return ok;
    }

    bool Transaction(const std::function<bool()>& body) override {
        std::lock_guard lock(mutex_);
        for (int attempt = 1;; ++attempt) {
            if (!RunScript("BEGIN")) { // outside the transaction: a lost connection is reopened here
                return false;
            }
            gaveWay_ = false;
            lost_ = false;
            inTransaction_ = true;
            bool ok = false;
            try {
                ok = body();
            } catch (...) {
                inTransaction_ = false;
                if (!lost_) {
                    RunScript("ROLLBACK");
                }
                throw;
            }
            if (lost_) {
                // The server rolled the body back when its connection ended; nothing of it was committed.
                inTransaction_ = false;
                if (attempt == TRANSACTION_ATTEMPTS) {
                    LogError(logName_ + ": a transaction lost its connection or gave way to others " +
                             std::to_string(attempt) + " times and was given up");
                    return false;
                }
                if (!Reopen(lostReason_, "the transaction is run again")) {
                    return false;
                }
                continue;
            }
            const CommitEnd end = ok ? Commit() : CommitEnd::Failed; // a COMMIT may give way too
            inTransaction_ = false;
            if (end == CommitEnd::Committed) {
                return true;
            }
            if (end == CommitEnd::Lost) {
                return false; // the next call reopens the connection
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
    enum class CommitEnd { Committed, Failed, Lost };

    static bool Succeeded(const PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }

    // Sends one statement or script and gives its result (the caller clears it), or null after the failure's line.
    // Outside a transaction a connection that is broken, or breaks during the call, is reopened and the statement
    // sent once more; inside one the loss is only noted, and Transaction runs the whole body again.
    PGresult* Execute(const char* what, const std::function<PGresult*()>& send) {
        if (inTransaction_ && lost_) {
            return nullptr; // the rest of a body that lost its connection: its failure is written once, by Transaction
        }
        bool reopened = false;
        if (PQstatus(connection_) == CONNECTION_BAD) {
            if (inTransaction_) {
                lost_ = true;
                lostReason_ = "the connection was broken";
                return nullptr;
            }
            if (!Reopen("an earlier call had found it broken", "the statement is run")) {
                return nullptr;
            }
            reopened = true;
        }
        for (;;) {
            PGresult* result = send();
            if (Succeeded(result)) {
                return result;
            }
            if (PQstatus(connection_) != CONNECTION_BAD) {
                NoteFailure(result, what);
                PQclear(result);
                return nullptr;
            }
            const std::string reason = OneLine(result != nullptr ? PQresultErrorMessage(result) : "");
            PQclear(result);
            if (inTransaction_) {
                lost_ = true;
                lostReason_ = reason.empty() ? OneLine(PQerrorMessage(connection_)) : reason;
                return nullptr;
            }
            if (reopened) {
                LogError(logName_ + ": database " + what + " failed on a connection just opened again: " + reason);
                return nullptr;
            }
            if (!Reopen(reason.empty() ? OneLine(PQerrorMessage(connection_)) : reason, "the statement is run again")) {
                return nullptr;
            }
            reopened = true;
        }
    }

    // PQreset on the connection's own parameters, at most once per REOPEN_INTERVAL_MS after a failed try. The lines
    // carry the server's messages only: the URI may hold a password.
    bool Reopen(const std::string& reason, const char* then) {
        if (lastFailedReopen_ && nowMs_() - *lastFailedReopen_ < REOPEN_INTERVAL_MS) {
            LogError(logName_ + ": the PostgreSQL connection is lost and was tried again less than " +
                     std::to_string(REOPEN_INTERVAL_MS) + " ms ago: the call fails");
            return false;
        }
        PQreset(connection_);
        if (PQstatus(connection_) != CONNECTION_OK) {
            lastFailedReopen_ = nowMs_(); // after the try, which may itself have waited long for the server
            LogError(logName_ + ": the PostgreSQL connection is lost and could not be opened again: " +
                     OneLine(PQerrorMessage(connection_)));
            return false;
        }
        lastFailedReopen_.reset();
        PQsetNoticeProcessor(connection_, QuietNotices, nullptr);
        LogWarning(logName_ + ": the PostgreSQL connection was lost and is open again, " + then + " (" + reason + ")");
        return true;
    }

    // COMMIT of a transaction in which a statement failed answers "ROLLBACK" without an error: that is a failure.
    // A connection that breaks during the COMMIT leaves unknown whether it was stored, so it is not run again.
    CommitEnd Commit() {
        PGresult* result = PQexec(connection_, "COMMIT");
        CommitEnd end = CommitEnd::Committed;
        if (!Succeeded(result) && PQstatus(connection_) == CONNECTION_BAD) {
            LogError(logName_ + ": the PostgreSQL connection was lost during a COMMIT, which may or may not have " +
                     "been stored and is not run again: " +
                     OneLine(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection_)));
            end = CommitEnd::Lost;
        } else if (!Succeeded(result)) {
            NoteFailure(result, "command");
            end = CommitEnd::Failed;
        } else if (std::strcmp(PQcmdStatus(result), "COMMIT") != 0) {
            LogError(logName_ + ": a transaction was rolled back at its end after a failed statement");
            end = CommitEnd::Failed;
        }
        PQclear(result);
        return end;
    }

    // Writes the line of a failure: a warning when the transaction will be run again, else an error.
    void NoteFailure(const PGresult* result, const char* what) {
        const char* message = result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
        if (inTransaction_ && result != nullptr && GaveWay(result)) {
            gaveWay_ = true;
            LogWarning(logName_ + ": database " + what +
                       " gave way to another transaction, which is run again: " + message);
        } else {
            LogError(logName_ + ": database " + what + " failed: " + message);
        }
    }

    PGconn* connection_;
    std::string logName_;
    std::function<std::int64_t()> nowMs_;
    std::recursive_mutex mutex_;
    bool inTransaction_ = false; // inside the body of Transaction, which runs it again when it gives way
    bool gaveWay_ = false;       // the current transaction lost a deadlock or a serialization conflict
    bool lost_ = false;          // the current transaction lost its connection before its COMMIT
    std::string lostReason_;     // the server's message of that loss
    std::optional<std::int64_t> lastFailedReopen_;
};

} // namespace

std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string& uri, const std::string& logName,
                                            std::function<std::int64_t()> nowMs) {
    if (!nowMs) {
        nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    PGconn* connection = PQconnectdb(uri.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The URI may carry a password: only the server's message is written.
        LogError(logName + ": PostgreSQL connection failed: " + PQerrorMessage(connection));
        PQfinish(connection);
        return nullptr;
    }
    PQsetNoticeProcessor(connection, QuietNotices, nullptr);
    LogInfo(logName + ": kept in PostgreSQL");
    return std::make_unique<PostgresqlDatabase>(connection, logName, std::move(nowMs));
}

#else

std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string&, const std::string& logName,
                                            std::function<std::int64_t()>) {
    LogError(logName + ": this build has no PostgreSQL support (libpq)");
    return nullptr;
}

#endif

} // namespace server::lrs
