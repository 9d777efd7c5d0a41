// The store's PostgreSQL connection when the server ends it: a backend terminated by an administrator, and the
// whole database stopped and started again. Statements and transactions go on on a reopened connection, a COMMIT
// whose connection broke is not run twice, and a database that is down fails each call with an error line.

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/LrsRequestHandler.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementStore.h"
#include "tests/lrs/LrsFixture.h"
#include "tests/lrs/TestPostgres.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using lrstest::PostgresStoreTest;
using server::lrs::IntOf;
using server::lrs::SqlDatabase;
using server::lrs::SqlRow;

// The warning and error lines written while it lives.
class LogLines {
public:
    LogLines() {
        id_ = platform::AddLogListener([this](const platform::LogLine& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogLines() { platform::RemoveLogListener(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(platform::LogLevel level, const std::string& part = "") const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const platform::LogLine& line : lines_) {
            count += line.level == level && line.message.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    int Warnings(const std::string& part = "") const { return Count(platform::LogLevel::Warning, part); }
    int Errors(const std::string& part = "") const { return Count(platform::LogLevel::Error, part); }
    bool AnyContains(const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (const platform::LogLine& line : lines_) {
            if (line.message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<platform::LogLine> lines_;
};

constexpr const char* PASSWORD = "never-in-the-log";
constexpr const char* REOPENED = "is open again";

// The test server trusts every local connection, so a password in the URI is accepted and ignored.
std::string UriWithPassword(const std::string& uri) {
    const auto at = uri.find('@');
    return uri.substr(0, at) + ":" + PASSWORD + uri.substr(at);
}

std::int64_t BackendOf(SqlDatabase& database) {
    std::vector<SqlRow> rows;
    EXPECT_TRUE(database.Run("SELECT pg_backend_pid()", {}, &rows));
    return rows.empty() ? 0 : IntOf(rows[0][0]);
}

std::int64_t Notes(SqlDatabase& database) {
    std::vector<SqlRow> rows;
    return database.Run("SELECT COUNT(*) FROM notes", {}, &rows) && !rows.empty() ? IntOf(rows[0][0]) : -1;
}

// An administrator's connection that ends other connections' backends and waits until they are gone.
class Administrator {
public:
    explicit Administrator(const std::string& uri) : database_(server::lrs::OpenPostgresql(uri, "Admin")) {}
    bool Ready() const { return database_ != nullptr; }
    bool End(std::int64_t backend) {
        std::vector<SqlRow> rows;
        return database_->Run("SELECT pg_terminate_backend(?1, 5000)", {backend}, &rows) && rows.size() == 1 &&
               server::lrs::TextOf(rows[0][0]) == "t";
    }
    // Every client backend of the database but this one: those of a store whose connections the test cannot see.
    int EndAllOthers() {
        std::vector<SqlRow> rows;
        database_->Run("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = "
                       "current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend'",
                       {}, &rows);
        return static_cast<int>(rows.size());
    }

private:
    std::unique_ptr<SqlDatabase> database_;
};

class PostgresReconnectTest : public PostgresStoreTest {
protected:
    void SetUp() override {
        PostgresStoreTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database_ =
            server::lrs::OpenPostgresql(UriWithPassword(postgres_.Uri()), "Notes", [this] { return now_.load(); });
        admin_ = std::make_unique<Administrator>(postgres_.Uri());
        ASSERT_TRUE(database_ && admin_->Ready());
        ASSERT_TRUE(database_->RunScript("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"));
        ASSERT_TRUE(database_->Run("INSERT INTO notes VALUES (1, 'before')"));
    }
    bool Insert(std::int64_t id) { return database_->Run("INSERT INTO notes VALUES (?1, 'after')", {id}); }

    std::atomic<std::int64_t> now_{1'000'000};
    std::unique_ptr<SqlDatabase> database_;
    std::unique_ptr<Administrator> admin_;
};

// A statement and a script whose backend was ended run on a reopened connection, each with one warning line and
// no error line; no line carries the URI's password.
TEST_F(PostgresReconnectTest, AStatementWhoseBackendWasEndedRunsOnAReopenedConnection) {
    LogLines log;
    const std::int64_t first = BackendOf(*database_);
    ASSERT_TRUE(admin_->End(first));
    EXPECT_TRUE(Insert(2));
    EXPECT_NE(BackendOf(*database_), first);
    EXPECT_EQ(Notes(*database_), 2);
    EXPECT_EQ(log.Warnings(REOPENED), 1);

    ASSERT_TRUE(admin_->End(BackendOf(*database_)));
    EXPECT_TRUE(database_->RunScript("INSERT INTO notes VALUES (3, 'x'); INSERT INTO notes VALUES (4, 'y')"));
    EXPECT_EQ(Notes(*database_), 4);
    EXPECT_EQ(log.Warnings(REOPENED), 2);
    EXPECT_EQ(log.Warnings(), 2);
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_FALSE(log.AnyContains(PASSWORD));
}

// A transaction whose connection is lost in the middle of its body runs the whole body again on a reopened
// connection: its first run is rolled back by the server, so every row is there once.
TEST_F(PostgresReconnectTest, ATransactionThatLosesItsConnectionBeforeCommitRunsAgain) {
    LogLines log;
    int runs = 0;
    const bool ok = database_->Transaction([&] {
        ++runs;
        if (!Insert(2)) {
            return false;
        }
        if (runs == 1 && !admin_->End(BackendOf(*database_))) {
            return false;
        }
        return Insert(3);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Notes(*database_), 3);
    EXPECT_EQ(log.Warnings(REOPENED), 1);
    EXPECT_EQ(log.Errors(), 0);
}

// A body whose connection is lost at every run is given up after the transaction's attempts, with one error line.
TEST_F(PostgresReconnectTest, ATransactionThatLosesItsConnectionAtEveryRunIsGivenUp) {
    LogLines log;
    int runs = 0;
    const bool ok = database_->Transaction([&] {
        ++runs;
        return Insert(2) && admin_->End(BackendOf(*database_)) && Insert(3);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(runs, server::lrs::TRANSACTION_ATTEMPTS);
    EXPECT_EQ(log.Warnings(REOPENED), server::lrs::TRANSACTION_ATTEMPTS - 1);
    EXPECT_EQ(log.Errors("given up"), 1);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Notes(*database_), 1);
}

// A connection that breaks at the COMMIT leaves the transaction's outcome unknown to the client: it fails with an
// error line and the body is not run a second time; the next call reopens the connection.
TEST_F(PostgresReconnectTest, AConnectionLostAtTheCommitFailsWithoutRunningTheBodyAgain) {
    LogLines log;
    int runs = 0;
    const bool ok = database_->Transaction([&] {
        ++runs;
        return Insert(2) && (runs > 1 || admin_->End(BackendOf(*database_)));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Errors("COMMIT"), 1);
    // The server ended the backend before the COMMIT came, so it rolled the row back.
    EXPECT_EQ(Notes(*database_), 1);
    EXPECT_EQ(log.Warnings(REOPENED), 1);
    EXPECT_TRUE(database_->Transaction([&] { return Insert(2); }));
    EXPECT_EQ(Notes(*database_), 2);
}

// While the database is down each call fails at once with an error line, trying to connect at most once per
// interval; once the database is back, the first call after the interval reconnects, in and out of transactions.
TEST_F(PostgresReconnectTest, CallsFailWhileTheDatabaseIsDownAndSucceedOnceItIsBack) {
    ASSERT_TRUE(postgres_.Stop());
    LogLines log;
    EXPECT_FALSE(Insert(2));
    EXPECT_EQ(log.Errors("could not be opened again"), 1);
    now_ += server::lrs::REOPEN_INTERVAL_MS / 2;
    EXPECT_FALSE(database_->Transaction([&] { return Insert(2); }));
    EXPECT_FALSE(Insert(2));
    EXPECT_EQ(log.Errors("could not be opened again"), 1) << "tried to connect again within the interval";
    EXPECT_EQ(log.Errors(), 3);

    ASSERT_TRUE(postgres_.StartAgain());
    EXPECT_FALSE(Insert(2)) << "tried to connect again within the interval";
    now_ += server::lrs::REOPEN_INTERVAL_MS / 2;
    EXPECT_TRUE(Insert(2));
    EXPECT_TRUE(database_->Transaction([&] { return Insert(3); }));
    EXPECT_EQ(Notes(*database_), 3);
    EXPECT_EQ(log.Warnings(REOPENED), 1);
    EXPECT_FALSE(log.AnyContains(PASSWORD));
}

// The store behind the request handler: after an administrator ended its backends, the next statement is stored
// and the login query finds both.
TEST_F(PostgresStoreTest, RequestsAfterTheStoresBackendsWereEndedAreAnswered) {
    auto store = server::lrs::StatementStore::Open(postgres_.Uri());
    ASSERT_TRUE(store);
    Administrator admin(postgres_.Uri());
    ASSERT_TRUE(admin.Ready());
    server::lrs::LrsRequestHandler handler(*store, {{lrstest::USER, lrstest::KEY}}, [] { return 1766496000000; });
    const auto send = [&handler](std::string method, std::string target, std::string body) {
        return handler.Handle(lrstest::SignedRequest(std::move(method), std::move(target), std::move(body)));
    };
    const std::string registered = "http://adlnet.gov/expapi/verbs/registered";
    const std::string query = platform::UrlBuilder("/xapi/statements")
                                  .Query("agent", R"({"mbox":"mailto:ana@pupils.example"})")
                                  .Query("verb", registered)
                                  .Build();
    LogLines log;
    ASSERT_EQ(send("POST", "/xapi/statements", lrstest::Statement("ana", registered)).status, 200);
    ASSERT_GE(admin.EndAllOthers(), 1);
    EXPECT_EQ(send("POST", "/xapi/statements", lrstest::Statement("ana", registered)).status, 200);
    ASSERT_GE(admin.EndAllOthers(), 1);
    const auto login = send("GET", query, "");
    ASSERT_EQ(login.status, 200);
    std::size_t found = 0;
    for (auto at = login.body.find("mailto:ana@pupils.example"); at != std::string::npos;
         at = login.body.find("mailto:ana@pupils.example", at + 1)) {
        ++found;
    }
    EXPECT_EQ(found, 2U);
    EXPECT_EQ(store->Count(), 2);
    EXPECT_EQ(log.Warnings(REOPENED), 2);
    EXPECT_EQ(log.Errors(), 0);
}

// larkmoor-server itself across a restart of its database: the first request after PostgreSQL is back is stored
// and found, without restarting the server.
TEST_F(PostgresStoreTest, AServerKeepsStoringAfterItsDatabaseRestarted) {
    const auto folder = std::filesystem::temp_directory_path() / ("lrs-restart-" + platform::NewUuid());
    std::filesystem::create_directories(folder);
    lrstest::ServerProcess server = lrstest::StartServer(folder.string(), postgres_.Uri());
    const std::unique_ptr<void, std::function<void(void*)>> stop(&server, [&](void*) {
        lrstest::StopServer(server);
        std::filesystem::remove_all(folder);
    });
    ASSERT_GT(server.port, 0);
    const auto send = [&server](const std::string& method, const std::string& target, const std::string& body) {
        platform::HttpRequest request;
        request.method = method;
        request.url = "http://127.0.0.1:" + std::to_string(server.port) + target;
        request.headers = {{"Authorization", platform::BasicAuthorization(lrstest::USER, lrstest::KEY)},
                           {"X-Experience-API-Version", "1.0.3"},
                           {"Content-Type", "application/json"}};
        request.body = body;
        request.timeoutMs = 10000;
        return platform::HttpClient::SendSync(request);
    };
    ASSERT_EQ(send("POST", "/xapi/statements", lrstest::Statement("ana")).status, 200);
    ASSERT_TRUE(postgres_.Stop());
    ASSERT_TRUE(postgres_.StartAgain());
    EXPECT_EQ(send("POST", "/xapi/statements", lrstest::Statement("ana")).status, 200);
    const auto found = send(
        "GET",
        platform::UrlBuilder("/xapi/statements").Query("agent", R"({"mbox":"mailto:ana@pupils.example"})").Build(), "");
    ASSERT_EQ(found.status, 200);
    const auto statements = nlohmann::json::parse(found.body, nullptr, false);
    ASSERT_TRUE(statements.is_object() && statements.contains("statements"));
    EXPECT_EQ(statements["statements"].size(), 2U);
}

} // namespace
