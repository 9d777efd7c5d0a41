#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"

#include <mutex>

#ifdef LARKMOOR_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

namespace server::lrs {

using platform::LogError;
using platform::LogInfo;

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

class PostgresqlDatabase : public SqlDatabase {
public:
    explicit PostgresqlDatabase(PGconn* connection) : connection_(connection) {}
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
        const ExecStatusType status = PQresultStatus(result);
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!ok) {
            LogError(std::string("LRS: database statement failed: ") + PQresultErrorMessage(result));
        } else if (rows != nullptr) {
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
        const ExecStatusType status = PQresultStatus(result);
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!ok) {
            LogError(std::string("LRS: database command failed: ") + PQresultErrorMessage(result));
        }
        PQclear(result);
        return ok;
    }

    bool Transaction(const std::function<bool()>& body) override {
        std::lock_guard lock(mutex_);
        if (!RunScript("BEGIN")) {
            return false;
        }
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            RunScript("ROLLBACK");
            throw;
        }
        if (ok && RunScript("COMMIT")) {
            return true;
        }
        RunScript("ROLLBACK");
        return false;
    }

private:
    PGconn* connection_;
    std::recursive_mutex mutex_;
};

void QuietNotices(void*, const char*) {}

} // namespace

std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string& uri) {
    PGconn* connection = PQconnectdb(uri.c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // The URI may carry a password: only the server's message is written.
        LogError(std::string("LRS: PostgreSQL connection failed: ") + PQerrorMessage(connection));
        PQfinish(connection);
        return nullptr;
    }
    PQsetNoticeProcessor(connection, QuietNotices, nullptr);
    LogInfo("LRS: statements kept in PostgreSQL");
    return std::make_unique<PostgresqlDatabase>(connection);
}

#else

std::unique_ptr<SqlDatabase> OpenPostgresql(const std::string&) {
    LogError("LRS: this build has no PostgreSQL support (libpq)");
    return nullptr;
}

#endif

} // namespace server::lrs
