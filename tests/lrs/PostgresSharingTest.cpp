// What several larkmoor-server processes on one PostgreSQL database share and must not spoil for each other: the
// accounts and the modules (added through one, used through another), batches that hold the same statements in
// opposite orders, and activity definitions and documents merged by two writers at the same moment.

#include "app/larkmoor-server/ServerCommand.h"
#include "platform/HttpClient.h"
#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementStore.h"
#include "server/modules/ModuleCommands.h"
#include "tests/lrs/LrsFixture.h"
#include "tests/lrs/TestPostgres.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;
using lrstest::PostgresStoreTest;

constexpr const char* REGISTERED = "http://adlnet.gov/expapi/verbs/registered";

std::filesystem::path TempFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + platform::NewUuid());
    std::filesystem::create_directories(folder);
    return folder;
}

platform::HttpResponse Get(const std::string& url, std::vector<platform::HttpHeader> headers = {}) {
    platform::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.headers = std::move(headers);
    request.timeoutMs = 10000;
    return platform::HttpClient::SendSync(request);
}

// The game's login query through one server.
platform::HttpResponse LogIn(int lrsPort, const std::string& name, const std::string& password) {
    const std::string url = platform::UrlBuilder("http://127.0.0.1:" + std::to_string(lrsPort) + "/xapi/statements")
                                .Query("agent", R"({"mbox":"mailto:)" + name + R"(@pupils.example"})")
                                .Query("verb", REGISTERED)
                                .Build();
    return Get(url, {{"Authorization", platform::BasicAuthorization(lrstest::USER, lrstest::KEY)},
                     {"X-Experience-API-Version", "1.0.3"},
                     {"X-Larkmoor-Password", password},
                     {"X-Larkmoor-Login-Proof", "c0ffee"}});
}

// One of the command's one-off actions, run in this process against the database.
int Command(const std::filesystem::path& data, const std::string& uri, std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", data.string(), "--store", uri});
    std::string error;
    const auto options = servercommand::ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    return options ? servercommand::Run(*options) : -1;
}

// Pupils added and modules imported with the commands of one data folder are found by two servers of other data
// folders on the same database, whether they were added before the servers started or while they run; nothing of
// it lands in a SQLite file of any data folder.
TEST_F(PostgresStoreTest, AccountsAndModulesAddedThroughOneServeEveryServerOfTheDatabase) {
    const auto folder = TempFolder("lrs-share");
    const auto admin = folder / "admin";
    std::ofstream(folder / "game.json") << R"({"larkmoorLink":"https://larkmoor.example/activities/",)"
                                           R"("playerMailDomain":"pupils.example"})";
    const std::string settings = (folder / "game.json").string();
    ASSERT_EQ(Command(admin, postgres_.Uri(), {"--settings", settings, "--add-pupil", "ana", "Blue-42"}), 0);
    ASSERT_EQ(Command(admin, postgres_.Uri(), {"--settings", settings, "--add-teacher", "tess", "Chalk-9"}), 0);

    Json module = Json::parse(std::ifstream(server::modules::DemoModuleFile()));
    module["mode_code"] = "SHARED-1";
    std::ofstream(folder / "shared.json") << module.dump(2);
    ASSERT_EQ(Command(admin, postgres_.Uri(), {"--import-module", (folder / "shared.json").string()}), 0);

    lrstest::ServerProcess first;
    lrstest::ServerProcess second;
    std::thread starter([&] { first = lrstest::StartServer((folder / "a").string(), postgres_.Uri()); });
    second = lrstest::StartServer((folder / "b").string(), postgres_.Uri());
    starter.join();
    const std::unique_ptr<void, std::function<void(void*)>> stop(&first, [&](void*) {
        lrstest::StopServer(first);
        lrstest::StopServer(second);
    });
    ASSERT_GT(first.port, 0);
    ASSERT_GT(second.port, 0);

    // Added while both run: the next login and lookup through either server find them.
    ASSERT_EQ(Command(admin, postgres_.Uri(), {"--settings", settings, "--add-pupil", "bo", "Green-7"}), 0);
    module["mode_code"] = "SHARED-2";
    std::ofstream(folder / "later.json") << module.dump(2);
    ASSERT_EQ(Command(admin, postgres_.Uri(), {"--import-module", (folder / "later.json").string()}), 0);

    for (const lrstest::ServerProcess* server : {&first, &second}) {
        for (const auto& [name, password] : {std::pair{"ana", "Blue-42"}, {"bo", "Green-7"}, {"tess", "Chalk-9"}}) {
            const auto good = LogIn(server->port, name, password);
            EXPECT_EQ(good.status, 200) << name;
            EXPECT_FALSE(good.Header("X-Larkmoor-Session").empty()) << name << " on " << server->port;
            EXPECT_NE(good.body.find("c0ffee"), std::string::npos) << name;
            const auto bad = LogIn(server->port, name, "Wrong-1");
            EXPECT_TRUE(bad.Header("X-Larkmoor-Session").empty()) << name;
        }
        EXPECT_EQ(LogIn(server->port, "tess", "Chalk-9").Header("X-Larkmoor-Role"), "teacher");
        const std::string modules = "http://127.0.0.1:" + std::to_string(server->ports.at("Modules"));
        for (const char* code : {"SHARED-1", "SHARED-2"}) {
            const auto found = Get(modules + "/mod_game/" + code);
            EXPECT_EQ(found.status, 200) << code;
            EXPECT_NE(found.body.find(code), std::string::npos) << code;
        }
    }
    // A new password set through the commands holds on both servers at once.
    ASSERT_EQ(Command(admin, postgres_.Uri(), {"--set-password", "ana", "Moon-11"}), 0);
    EXPECT_TRUE(LogIn(first.port, "ana", "Blue-42").Header("X-Larkmoor-Session").empty());
    EXPECT_FALSE(LogIn(second.port, "ana", "Moon-11").Header("X-Larkmoor-Session").empty());

    std::ostringstream listed;
    std::streambuf* saved = std::cout.rdbuf(listed.rdbuf());
    EXPECT_EQ(Command(folder / "c", postgres_.Uri(), {"--list-pupils"}), 0);
    std::cout.rdbuf(saved);
    EXPECT_NE(listed.str().find("bo\tpupil"), std::string::npos) << listed.str();
    EXPECT_NE(listed.str().find("tess\tteacher"), std::string::npos) << listed.str();

    for (const char* data : {"admin", "a", "b", "c"}) {
        for (const char* file : {"accounts.sqlite", "modules.sqlite", "lrs.sqlite"}) {
            EXPECT_FALSE(std::filesystem::exists(folder / data / file)) << data << "/" << file;
        }
    }
    std::filesystem::remove_all(folder);
}

std::string StatementWithId(const std::string& id, const std::string& activity, const std::string& language,
                            const std::string& name) {
    return R"({"id":")" + id +
           R"(","actor":{"objectType":"Agent","mbox":"mailto:ana@pupils.example"},)"
           R"("verb":{"id":"http://adlnet.gov/expapi/verbs/experienced","display":{"en-US":"experienced"}},)"
           R"("object":{"id":")" +
           activity + R"(","definition":{"name":{")" + language + R"(":")" + name + R"("}}}})";
}

std::vector<Json> Parsed(const std::vector<std::string>& texts) {
    std::vector<Json> statements;
    for (const std::string& text : texts) {
        statements.push_back(Json::parse(text));
    }
    return statements;
}

const Json AUTHORITY = {{"objectType", "Agent"}, {"mbox", "mailto:teacher@school.example"}};

// Two writers (each its own connection, as two processes have) store batches holding the same new statements, one
// in the order of the other reversed, at the same moment: both are stored, every time, each statement once.
TEST_F(PostgresStoreTest, BatchesOfTheSameStatementsInOppositeOrdersAreBothStored) {
    auto one = server::lrs::StatementStore::Open(postgres_.Uri());
    auto other = server::lrs::StatementStore::Open(postgres_.Uri());
    ASSERT_TRUE(one && other);
    constexpr int ROUNDS = 12;
    constexpr int BATCH = 40;
    std::vector<std::vector<Json>> forward(ROUNDS);
    std::vector<std::vector<Json>> backward(ROUNDS);
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<std::string> texts;
        for (int i = 0; i < BATCH; ++i) {
            texts.push_back(
                StatementWithId(platform::NewUuid(), "https://larkmoor.example/activities/hall", "en-US", "Hall"));
        }
        forward[static_cast<std::size_t>(round)] = Parsed(texts);
        backward[static_cast<std::size_t>(round)] = Parsed({texts.rbegin(), texts.rend()});
    }
    std::barrier together(2);
    std::atomic<int> failed{0};
    const auto writer = [&](server::lrs::StatementStore& store, const std::vector<std::vector<Json>>& batches) {
        for (const auto& batch : batches) {
            together.arrive_and_wait();
            const auto result = store.Insert(batch, AUTHORITY, 1766496000000);
            if (result.outcome != server::lrs::InsertOutcome::Stored ||
                result.ids.size() != static_cast<std::size_t>(BATCH)) {
                ++failed;
            }
        }
    };
    std::thread second(writer, std::ref(*other), std::cref(backward));
    writer(*one, forward);
    second.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(one->Count(), ROUNDS * BATCH);
}

// Two writers name the same activities at the same moment, each with a name in its own language, and post merges to
// the same documents, each with keys of its own: every activity keeps both languages and every document both keys.
TEST_F(PostgresStoreTest, SimultaneousMergesOfOneActivityOrDocumentKeepBothWriters) {
    auto one = server::lrs::StatementStore::Open(postgres_.Uri());
    auto other = server::lrs::StatementStore::Open(postgres_.Uri());
    ASSERT_TRUE(one && other);
    constexpr int ROUNDS = 10;
    constexpr int BATCH = 30;
    const auto activity = [](int round, int i) {
        return "https://larkmoor.example/activities/merge-" + std::to_string(round) + "-" + std::to_string(i);
    };
    std::barrier together(2);
    const auto definitions = [&](server::lrs::StatementStore& store, const std::string& language) {
        for (int round = 0; round < ROUNDS; ++round) {
            std::vector<std::string> texts;
            for (int i = 0; i < BATCH; ++i) {
                texts.push_back(StatementWithId(platform::NewUuid(), activity(round, i), language, language));
            }
            together.arrive_and_wait();
            EXPECT_EQ(store.Insert(Parsed(texts), AUTHORITY, 1766496000000).outcome,
                      server::lrs::InsertOutcome::Stored);
        }
    };
    std::thread second(definitions, std::ref(*other), "nl-NL");
    definitions(*one, "en-US");
    second.join();
    int lost = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        for (int i = 0; i < BATCH; ++i) {
            const auto definition = one->FindActivity(activity(round, i));
            lost += definition && (*definition)["name"].contains("en-US") && (*definition)["name"].contains("nl-NL")
                        ? 0
                        : 1;
        }
    }
    EXPECT_EQ(lost, 0) << "definitions that lost a language";

    server::lrs::LrsRequestHandler first(*one, {{lrstest::USER, lrstest::KEY}});
    server::lrs::LrsRequestHandler last(*other, {{lrstest::USER, lrstest::KEY}});
    const auto state = [](int round) {
        return platform::UrlBuilder("/xapi/activities/state")
            .Query("activityId", "https://larkmoor.example/activities/hall")
            .Query("agent", R"({"mbox":"mailto:ana@pupils.example"})")
            .Query("stateId", "round-" + std::to_string(round))
            .Build();
    };
    const auto post = [&](server::lrs::LrsRequestHandler& handler, const std::string& key) {
        for (int round = 0; round < ROUNDS * 3; ++round) {
            const auto request = lrstest::SignedRequest("POST", state(round), R"({")" + key + R"(":1})");
            together.arrive_and_wait();
            EXPECT_EQ(handler.Handle(request).status, 204);
        }
    };
    std::thread poster(post, std::ref(last), "nl");
    post(first, "en");
    poster.join();
    int keysLost = 0;
    for (int round = 0; round < ROUNDS * 3; ++round) {
        const Json document =
            Json::parse(first.Handle(lrstest::SignedRequest("GET", state(round))).body, nullptr, false);
        keysLost += document.is_object() && document.contains("en") && document.contains("nl") ? 0 : 1;
    }
    EXPECT_EQ(keysLost, 0) << "documents that lost a writer's key";
}

// A transaction that loses a deadlock is run again once the other has finished, instead of failing: two
// connections update two rows in opposite orders, each waiting at the first attempt until the other holds its row.
TEST_F(PostgresStoreTest, ATransactionThatLosesADeadlockIsRunAgain) {
    auto one = server::lrs::OpenPostgresql(postgres_.Uri());
    auto other = server::lrs::OpenPostgresql(postgres_.Uri());
    ASSERT_TRUE(one && other);
    ASSERT_TRUE(one->RunScript("CREATE TABLE counters (id INTEGER PRIMARY KEY, n INTEGER NOT NULL);"
                               "INSERT INTO counters VALUES (1, 0), (2, 0)"));
    std::latch bothHoldARow(2);
    const auto bump = [&](server::lrs::SqlDatabase& database, std::int64_t first, std::int64_t second, int& runs) {
        return database.Transaction([&] {
            ++runs;
            if (!database.Run("UPDATE counters SET n = n + 1 WHERE id = ?1", {first})) {
                return false;
            }
            if (runs == 1) {
                bothHoldARow.arrive_and_wait();
            }
            return database.Run("UPDATE counters SET n = n + 1 WHERE id = ?1", {second});
        });
    };
    int runsOne = 0;
    int runsOther = 0;
    bool otherOk = false;
    std::thread second([&] { otherOk = bump(*other, 2, 1, runsOther); });
    const bool oneOk = bump(*one, 1, 2, runsOne);
    second.join();
    EXPECT_TRUE(oneOk);
    EXPECT_TRUE(otherOk);
    // The loser runs again; on a busy machine the detector may pick a loser twice, but each counts once in the rows.
    EXPECT_GE(runsOne + runsOther, 3) << "neither of the two ran again";
    std::vector<server::lrs::SqlRow> rows;
    ASSERT_TRUE(one->Run("SELECT n FROM counters ORDER BY id", {}, &rows));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(server::lrs::IntOf(rows[0][0]), 2);
    EXPECT_EQ(server::lrs::IntOf(rows[1][0]), 2);
}

} // namespace
