/*
 * Sends the game's statements through the real manager, outbox and sender to a store running as a
 * child process, then reads them back over HTTP. The test steps the game until the outbox is empty
 * and nothing is in flight, because sending goes on in the background. The store's own answer is
 * then compared with the number built, and one statement is posted a second time under the same
 * id.
 */
#include "platform/HttpClient.h"
#include "platform/Url.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementOutbox.h"
#include "records/StatementSender.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"
#include "tests/records/ChildProcess.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/records/XAPIManagerFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <signal.h>

using namespace std::chrono_literals;

namespace {

class SecondStoreTest : public recordstest::XAPIManagerFixture {};

} // namespace

// The game's statements, every shape, go to an independent xAPI store (the npm package xapi-statements, started
// without a database by a launcher of ours) and are stored as sent.
TEST_F(SecondStoreTest, EveryShapeIsAcceptedByAnIndependentStore) {
#if defined(__SANITIZE_ADDRESS__)
    // What another store accepts does not change with the sanitizers; under them, among the whole suite, the node
    // store answered too slowly for the bound. The build without them runs it.
    GTEST_SKIP() << "runs in the build without sanitizers";
#endif
    const std::string storage = dataDir() + "/xapi-statements";
    std::filesystem::create_directories(storage);
    recordstest::ChildProcess store({"/usr/bin/env", "node",
                                     recordstest::SourceDir() + "/tests/records/xapi-statements-launcher.js",
                                     recordstest::SourceDir(), storage, "larkmoor", "s3cret"},
                                    true);
    const auto ready = store.ReadLine(60s);
    ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("(no line)");
    const std::string base = "http://127.0.0.1:" + ready->substr(6);

    prefs().SetString(PreferenceKeys::XAPI_USER, "larkmoor");
    prefs().SetString(PreferenceKeys::XAPI_KEY, "s3cret");
    prefs().SetString(PreferenceKeys::USERNAME, "mariaa");
    GlobalVar::loginTimestamp = "2025-12-23T08:15:00Z";
    ModCodeHolder::modCode = "ROOM-7";
    XAPIManager& manager = MakeManager();
    // Points the manager at the child's port before the first statement is built.
    manager.endpoint = base + "/xapi/statements";
    // An answer in the middle of its range: raw 2 between 0 and 4 gives the scaled value 0.5. The
    // fields are filled with text, numbers included.
    ChoiceData choice;
    choice.question_id = "5";
    choice.NoChoices = "3";
    choice.min = "0";
    choice.max = "4";
    choice.raw = "2";
    choice.scaled = "0.5";
    choice.choice_id = "2";
    int built = 0;
    // Four locales with four statements each make 16. The counter grows with the calls, so a shape
    // added here needs the step at the end of the loop raised as well.
    for (int locale = 0; locale < 4; ++locale) {
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, locale);
        // Names and JSON values are paired by position: room_id belongs to the object with ROOM-7.
        // The check on the rooms below relies on this pair.
        manager.createXapiStatement(
            false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Character with id=3", "character/id=3",
            {"character", "room_id"},
            {R"({"id":3, "type":{"en-us":"teacher"}, "name":{"en-us":"Mrs K"}})", R"({"id":"ROOM-7"})"});
        manager.createXapiStatement(true, false, xapiverbs::TERMINATED, xapiverbs::TERMINATED_ID, "Game", "game", {},
                                    {});
        // The Greek answer sends text outside ASCII through the outbox, the request and the store.
        manager.createXapiStatementForQue(xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                          "question/id=5", "Ναι", choice);
        manager.createXapiStatementForQueMulti(xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                               "question/id=5", "Yes", choice);
        built += 4;
    }
    // Both counts must be zero: a statement in flight has no answer yet. Step keeps the game
    // running while replies arrive, and PollUntil gives up after its default of 20 seconds.
    ASSERT_TRUE(recordstest::PollUntil(
        [] { return XAPIManager::Outbox()->WaitingCount() == 0 && XAPIManager::Sender()->InFlight() == 0; },
        [this] { Step(); }));
    // An empty queue alone would not show that the store took everything, so no statement may have
    // been put aside either.
    EXPECT_EQ(XAPIManager::Outbox()->AsideCount(), 0u);

    platform::HttpRequest query;
    // The limit of 100 lies above the 16 statements here and the 17 at the end, so one page holds
    // them all and no further page has to be fetched. The same request is sent again for the last
    // check.
    query.url = platform::UrlBuilder(base + "/xapi/statements").Query("limit", "100").Build();
    query.headers = {{"Authorization", platform::BasicAuthorization("larkmoor", "s3cret")},
                     {"X-Experience-API-Version", "1.0.3"}};
    const auto answer = platform::HttpClient::SendSync(query);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const auto body = nlohmann::json::parse(answer.body);
    ASSERT_EQ(body["statements"].size(), static_cast<std::size_t>(built));
    int rooms = 0;
    for (const auto& statement : body["statements"]) {
        EXPECT_TRUE(statement.contains("id"));
        const auto& extensions = statement["context"]["extensions"];
        EXPECT_EQ(extensions["https://larkmoor.example/student"], "mariaa");
        // The key is tested first because operator[] on a const json object must not be given a
        // missing key.
        if (extensions.contains("https://larkmoor.example/room_id") &&
            extensions["https://larkmoor.example/room_id"] == "ROOM-7") {
            ++rooms;
        }
    }
    // One statement per locale carries the room, hence four.
    EXPECT_EQ(rooms, 4);

    // A statement posted again under its id is accepted and not stored twice.
    const auto again = XAPIManager::Outbox();
    const std::string text =
        R"({"actor":{"mbox":"mailto:a@pupils.example"},"verb":{"id":"http://adlnet.gov/expapi/verbs/completed"},"object":{"id":"https://larkmoor.example/room"}})";
    // The text has no id of its own; Add returns the one it is queued under. This goes straight to
    // the outbox and not through the manager, so the sender is notified here.
    const std::string id = *again->Add(text);
    XAPIManager::Sender()->Notify();
    ASSERT_TRUE(recordstest::PollUntil(
        [] { return XAPIManager::Outbox()->WaitingCount() == 0 && XAPIManager::Sender()->InFlight() == 0; },
        [this] { Step(); }));
    platform::HttpRequest repost;
    repost.method = "POST";
    repost.url = base + "/xapi/statements";
    // WithId puts the id from the outbox into the same text, so the store sees a statement it
    // already holds.
    repost.body = StatementOutbox::WithId(text, id);
    repost.headers = {{"Authorization", platform::BasicAuthorization("larkmoor", "s3cret")},
                      {"X-Experience-API-Version", "1.0.3"},
                      {"Content-Type", "application/json"}};
    EXPECT_TRUE(platform::HttpClient::SendSync(repost).Succeeded());
    const auto after = nlohmann::json::parse(platform::HttpClient::SendSync(query).body);
    // 16 built and one added make 17; a second copy from the repost would make 18.
    EXPECT_EQ(after["statements"].size(), static_cast<std::size_t>(built + 1));

    store.Kill(SIGTERM);
    EXPECT_TRUE(store.Wait(10s).has_value());
}
