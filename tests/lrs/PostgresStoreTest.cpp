// The store on a real PostgreSQL server, started by the test on 127.0.0.1 and a free port in a temporary folder:
// statements, conflicts and documents through the request handler, and two larkmoor-server processes that start
// and write to one database at the same time.

#include "platform/HttpClient.h"
#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/LrsRequestHandler.h"
#include "server/lrs/StatementStore.h"
#include "tests/lrs/LrsFixture.h"
#include "tests/lrs/TestPostgres.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using lrstest::PostgresStoreTest;
using lrstest::ServerProcess;
using lrstest::StartServer;
using lrstest::StopServer;

// Checks the store at two depths: one test hands requests to a handler inside the test process,
// the other sends HTTP to running server processes. Both lean on statement ids, where repeating an
// id with the same content succeeds without a new row, and the first also covers reusing an id
// with other content. Near its end each test opens a fresh store on the same database and counts,
// so the result comes from PostgreSQL and not from the object that did the writing.
TEST_F(PostgresStoreTest, StatementsConflictsAndDocumentsLiveInPostgresql) {
    auto store = server::lrs::StatementStore::Open(postgres_.Uri());
    ASSERT_TRUE(store);
    server::lrs::LrsRequestHandler handler(*store, {{lrstest::USER, lrstest::KEY}}, [] { return 1766496000000; });
    const auto send = [&handler](std::string method, std::string target, std::string body) {
        return handler.Handle(lrstest::SignedRequest(std::move(method), std::move(target), std::move(body)));
    };
    const std::string id = platform::NewUuid();
    // The last argument is a piece of raw JSON with its own leading comma, so it has to land
    // behind an existing member. For an id X it reads ,"id":"X".
    const std::string statement =
        lrstest::Statement("ana", "http://adlnet.gov/expapi/verbs/registered", R"(,"id":")" + id + "\"");
    ASSERT_EQ(send("POST", "/xapi/statements", statement).status, 200);
    EXPECT_EQ(send("POST", "/xapi/statements", statement).status, 200);
    // The id is taken and both actor and verb differ, so this is a conflict and not a harmless
    // repeat.
    EXPECT_EQ(
        send("POST", "/xapi/statements", lrstest::Statement("bob", "http://x.example/v", R"(,"id":")" + id + "\""))
            .status,
        409);
    const auto login = send("GET",
                            platform::UrlBuilder("/xapi/statements")
                                .Query("agent", R"({"mbox":"mailto:ana@pupils.example"})")
                                .Query("verb", "http://adlnet.gov/expapi/verbs/registered")
                                .Build(),
                            "");
    ASSERT_EQ(login.status, 200);
    EXPECT_NE(login.body.find(R"("mbox":"mailto:ana@pupils.example")"), std::string::npos);
    // Three posts leave one row: the repeat and the refused conflict add nothing.
    EXPECT_EQ(store->Count(), 1);

    const std::string profile = platform::UrlBuilder("/xapi/agents/profile")
                                    .Query("agent", R"({"mbox":"mailto:ana@pupils.example"})")
                                    .Query("profileId", "settings")
                                    .Build();
    // The helper passes on just method, target and body, so the test names no precondition such as
    // If-None-Match. PUT is refused that way, while POST accepts the same body at the same
    // address.
    auto put = send("PUT", profile, R"({"volume":3})");
    EXPECT_EQ(put.status, 400);
    server::lrs::LrsRequest request;
    EXPECT_EQ(send("POST", profile, R"({"volume":3})").status, 204);
    EXPECT_EQ(send("GET", profile, "").body, R"({"volume":3})");
    // A second store on the same database sees the same data and finds the schema up to date.
    auto second = server::lrs::StatementStore::Open(postgres_.Uri());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Count(), 1);
}

TEST_F(PostgresStoreTest, TwoServerProcessesWriteToOneDatabaseAtOnce) {
    const auto folder = std::filesystem::temp_directory_path() / ("lrs-two-" + platform::NewUuid());
    std::filesystem::create_directories(folder);
    // Both start together, so both meet an empty database and migrate it at the same moment.
    ServerProcess first;
    ServerProcess second;
    // StartServer blocks until its server prints the ready line or ends, so one of the two calls
    // needs its own thread for the starts to overlap. The thread writes first, which may be read
    // only after the join.
    std::thread starter([&] { first = StartServer((folder / "a").string(), postgres_.Uri()); });
    second = StartServer((folder / "b").string(), postgres_.Uri());
    starter.join();
    // Both are stopped however the test ends.
    const std::unique_ptr<void, std::function<void(void*)>> stop(&first, [&](void*) {
        // The guard's pointer to first just has to be non-null, or unique_ptr would not call this
        // deleter; nothing is freed through it. A failed ASSERT returns from the test early and
        // still comes through here.
        StopServer(first);
        StopServer(second);
    });
    ASSERT_GT(first.port, 0);
    ASSERT_GT(second.port, 0);

    const auto post = [](int port, const std::string& body) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = "http://127.0.0.1:" + std::to_string(port) + "/xapi/statements";
        request.headers = {{"Authorization", platform::BasicAuthorization(lrstest::USER, lrstest::KEY)},
                           {"X-Experience-API-Version", "1.0.3"},
                           {"Content-Type", "application/json"}};
        request.body = body;
        request.timeoutMs = 10000;
        return platform::HttpClient::SendSync(request).status;
    };
    std::vector<std::string> shared;
    for (int i = 0; i < 20; ++i) {
        // The ids are fixed before the writers start, so all four send identical text.
        shared.push_back(lrstest::Statement("shared" + std::to_string(i), "http://x.example/v",
                                            R"(,"id":")" + platform::NewUuid() + "\""));
    }
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            // Writers 0 and 2 use the first server, 1 and 3 the second, so a shared statement can
            // meet its twin both inside one process and across the two.
            const int port = w % 2 == 0 ? first.port : second.port;
            for (int i = 0; i < 50; ++i) {
                if (post(port, lrstest::Statement("w" + std::to_string(w) + "n" + std::to_string(i))) != 200) {
                    ++failures;
                }
            }
            // The same statements through both servers: each id is stored once, and every post succeeds.
            for (const std::string& body : shared) {
                if (post(port, body) != 200) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(failures.load(), 0);
    auto store = server::lrs::StatementStore::Open(postgres_.Uri());
    ASSERT_TRUE(store);
    // The writers make 4 * 50 = 200 statements of their own and 4 * 20 = 80 shared posts, 280 in
    // all, but only 220 rows may remain. A shared statement stored twice would raise the count, a
    // lost one would lower it.
    EXPECT_EQ(store->Count(), 4 * 50 + 20);
    std::filesystem::remove_all(folder);
}

} // namespace
