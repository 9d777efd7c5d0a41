/*
 * Checks the text of the statements XAPIManager builds and the way they leave through the outbox.
 * Most tests write player state into the preferences or static holders, call a create method on a
 * manager from MakeManager and read the result back with LoggedStatements. The two delivery tests
 * point the manager's endpoint at a local server before building, then step frames until nothing
 * is waiting or in flight. Expected values that no test sets, such as the device name and the
 * timestamp, rest on the fixture.
 */
#include "records/XAPIManager.h"

#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementOutbox.h"
#include "records/StatementSender.h"
#include "records/XapiVerbs.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/StatementStore.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/records/XAPIManagerFixture.h"
#include "tests/support/ScriptedHttpServer.h"

#include <nlohmann/json.hpp>

using recordstest::XAPIManagerFixture;
using testsupport::ScriptedHttpServer;
using testsupport::ScriptedReply;
using testsupport::ScriptedRequest;

namespace {

class XAPIManagerTest : public XAPIManagerFixture {
protected:
    // All values are text, yet the numeric ones appear in the finished statement as bare JSON
    // numbers: raw "2" becomes "raw":2 and scaled "0.5" becomes "scaled":0.5. Tests that need a
    // different answer change a copy.
    ChoiceData Choice() const {
        ChoiceData data;
        data.question_id = "5";
        data.NoChoices = "3";
        data.min = "0";
        data.max = "4";
        data.raw = "2";
        data.scaled = "0.5";
        data.choice_id = "2";
        data.xapi_send = "yes";
        return data;
    }
    // Steps frames until the outbox has sent everything (real replies arrive in real time).
    bool StepUntilSent() {
        // Both counts have to be zero, so a statement still waiting as well as a request still
        // unanswered keeps the frames going. Callers assert the result, because their later checks
        // read what the server has received.
        return recordstest::PollUntil(
            [] { return XAPIManager::Outbox()->WaitingCount() == 0 && XAPIManager::Sender()->InFlight() == 0; },
            [this] { Step(); });
    }
};

// Replies with a JSON array holding the id of the posted statement, so a body with "id":"x" is
// answered with ["x"]. The status stays at the default of ScriptedReply.
ScriptedReply Accept(const ScriptedRequest& request) {
    ScriptedReply reply;
    const auto statement = nlohmann::json::parse(request.body, nullptr, false);
    reply.body = nlohmann::json::array({statement.value("id", "")}).dump();
    return reply;
}

} // namespace

TEST_F(XAPIManagerTest, EndpointAndCredentialsComeFromTheSetup) {
    // Made before this test stores an address or credentials, so the checks below see the fallback
    // values.
    XAPIManager& fresh = MakeManager();
    EXPECT_EQ(fresh.endpoint, "http://127.0.0.1:8443/xapi/statements");
    EXPECT_EQ(fresh.user, "noKey");
    EXPECT_EQ(fresh.key, "noKey");
    EXPECT_EQ(fresh.larkmoorLink, recordstest::BASE);

    // The stored address carries no port and no path; the manager adds ":8443/xapi/statements" to
    // it.
    prefs().SetString(PreferenceKeys::COMPLETE_URL, "http://10.0.0.5");
    prefs().SetString(PreferenceKeys::XAPI_USER, std::string(64, 'a'));
    prefs().SetString(PreferenceKeys::XAPI_KEY, std::string(64, 'b'));
    // A setup made while the manager lives (a device's first start) is followed from its next frame on.
    Step();
    EXPECT_EQ(fresh.endpoint, "http://10.0.0.5:8443/xapi/statements");
    EXPECT_EQ(fresh.user, std::string(64, 'a'));
    EXPECT_EQ(fresh.key, std::string(64, 'b'));
    // The first manager is still alive here, so making another logs a message, and GetInstance
    // then returns the newer one.
    XAPIManager& next = MakeManager("Next");
    EXPECT_EQ(next.endpoint, "http://10.0.0.5:8443/xapi/statements");
    EXPECT_EQ(next.user, std::string(64, 'a'));
    EXPECT_EQ(next.key, std::string(64, 'b'));
    EXPECT_EQ(XAPIManager::GetInstance(), &next);
    EXPECT_TRUE(LoggedContaining("second XAPIManager"));
}

TEST_F(XAPIManagerTest, QuestionStatementReadsThePlayerStateOfTheMoment) {
    prefs().SetString(PreferenceKeys::USERNAME, "mariaa");
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 2);
    // The session extension joins the login time and this counter with an underscore: 4 gives
    // "2025-12-23T08:15:00Z_4".
    prefs().SetInt(PreferenceKeys::Session("mariaa"), 4);
    prefs().SetInt(PreferenceKeys::CurrentEpisodeKey("mariaa"), 2);
    // The level is stored per scenario and player, so the episode number 2 set above decides which
    // level key is read. Storing the level under another scenario would not give the expected 3.
    prefs().SetInt(PreferenceKeys::ScenarioLevel(2, "mariaa"), 3);
    GlobalVar::loginTimestamp = "2025-12-23T08:15:00Z";
    MakeManager().createXapiStatementForQue(xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                            "question/id=5", "Ναι", Choice());
    const auto statements = LoggedStatements();
    ASSERT_EQ(statements.size(), 1u);
    // Compared as exact text, not as parsed JSON, so key order and spacing count too. Locale 2
    // gives "el" for the context language and the choice name, while the verb and object names
    // stay under "en-US". The chosen answer appears twice, as the choice name and as the response.
    EXPECT_EQ(
        statements[0],
        R"({"actor":{"objectType":"Agent", "name":"mariaa", "mbox":"mailto:mariaa@pupils.example"},)"
        R"("verb":{"id":"https://w3id.org/xapi/tla#scored", "display":{"en-US":"Scored"}},)"
        R"("object":{"id":"https://larkmoor.example/question/id=5","definition": {"name": {"en-US":"Question with id=5"}}},)"
        R"("context":{"language" : "el","extensions" : {"https://larkmoor.example/student":"mariaa", )"
        R"("https://larkmoor.example/session":"2025-12-23T08:15:00Z_4", )"
        R"("https://larkmoor.example/device_info":"Pixel 7","https://larkmoor.example/scenario":2,)"
        R"("https://larkmoor.example/level":3,"https://larkmoor.example/question_id":5,)"
        R"("https://larkmoor.example/number_of_choices":3,)"
        R"("https://larkmoor.example/choice_id":{"id":2, "name":{"el":"Ναι"}}}},)"
        R"("result":{"success":true,"response" : "Ναι","score":{"scaled":0.5, "raw":2, "min":0, "max":4}},)"
        R"("timestamp":"2025-12-23T23:30:05Z"})");
}

TEST_F(XAPIManagerTest, PlayerNeverSignedInAndUnknownLocale) {
    // Locale 9 has no language of its own and falls back to "en-us". No username, login time or
    // session count is set here either, which gives the actor "InvalidUser" and the session "_0".
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 9);
    MakeManager().createXapiStatement(false, false, xapiverbs::LAUNCHED, xapiverbs::LAUNCHED_ID, "Game", "game", {},
                                      {});
    const auto statements = LoggedStatements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0],
              R"({"actor":{"objectType":"Agent", "name":"InvalidUser", "mbox":"mailto:InvalidUser@pupils.example"},)"
              R"("verb":{"id":"https://w3id.org/xapi/tla#launched2", "display":{"en-US":"Launched"}},)"
              R"("object":{"id":"https://larkmoor.example/game","definition": {"name": {"en-US":"Game"}}},)"
              R"("context":{"language" : "en-us","extensions" : {"https://larkmoor.example/student":"InvalidUser", )"
              R"("https://larkmoor.example/session":"_0", "https://larkmoor.example/device_info":"Pixel 7"}},)"
              R"("result":{"success":true},"timestamp":"2025-12-23T23:30:05Z"})");
}

TEST_F(XAPIManagerTest, RoomQuestionCarriesTheRoomAndGameActorNamesThePlayer) {
    prefs().SetString(PreferenceKeys::USERNAME, "ben");
    // The room code is held as text but is expected in the statement as the number 731. In a room
    // question, room_id takes the place of the scenario and level extensions.
    ModCodeHolder::modCode = "731";
    XAPIManager& manager = MakeManager();
    manager.createXapiStatementForQueMulti(xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                           "question/id=5", "Yes", Choice());
    // The first flag makes "game" the actor. The player is then still found in the student
    // extension, which remains "ben".
    manager.createXapiStatement(true, false, xapiverbs::TERMINATED, xapiverbs::TERMINATED_ID, "Game", "game", {}, {});
    const auto statements = LoggedStatements();
    ASSERT_EQ(statements.size(), 2u);
    const auto room = nlohmann::json::parse(statements[0]);
    EXPECT_EQ(room["context"]["extensions"]["https://larkmoor.example/room_id"], 731);
    EXPECT_FALSE(room["context"]["extensions"].contains("https://larkmoor.example/scenario"));
    EXPECT_FALSE(room["context"]["extensions"].contains("https://larkmoor.example/level"));
    const auto game = nlohmann::json::parse(statements[1]);
    EXPECT_EQ(game["actor"]["name"], "game");
    EXPECT_EQ(game["actor"]["mbox"], "mailto:game@pupils.example");
    EXPECT_EQ(game["context"]["extensions"]["https://larkmoor.example/student"], "ben");
}

TEST_F(XAPIManagerTest, UnequalExtensionListsAreReportedAndCut) {
    ExpectErrorLine("extension lists differ in length");
    // Two names but one value: the lists are cut to the shorter length, so "hair" keeps its value.
    // The value is itself JSON text and goes in as an object, which is why its "id" can be read
    // below.
    MakeManager().createXapiStatement(false, false, xapiverbs::CHOSE, xapiverbs::CHOSE_ID, "Avatar", "avatar",
                                      {"hair", "glasses"}, {R"({"id":3})"});
    const auto statements = LoggedStatements();
    ASSERT_EQ(statements.size(), 1u);
    // Parsing without exceptions turns malformed text into a discarded value, so a bad cut fails
    // the next assertion instead of throwing.
    const auto statement = nlohmann::json::parse(statements[0], nullptr, false);
    ASSERT_FALSE(statement.is_discarded());
    EXPECT_EQ(statement["context"]["extensions"]["https://larkmoor.example/hair"]["id"], 3);
}

TEST_F(XAPIManagerTest, EachStatementIsItsOwnPostWithTheStoreHeaders) {
    ScriptedHttpServer server(Accept);
    XAPIManager& manager = MakeManager();
    // Set before the first statement is built, so that neither one is sent to the default address.
    manager.endpoint = server.BaseUrl() + "/xapi/statements";
    manager.createXapiStatement(false, false, xapiverbs::PAUSED, xapiverbs::PAUSED_ID, "Game", "game", {}, {});
    manager.createXapiStatement(false, false, xapiverbs::RESUMED, xapiverbs::RESUMED_ID, "Game", "game", {}, {});
    ASSERT_TRUE(StepUntilSent());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto statements = LoggedStatements();
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        // HTTP Basic authorization built from the manager's user and key, which are both left at
        // their fallback here.
        EXPECT_EQ(request.headers.at("authorization"), "Basic bm9LZXk6bm9LZXk=");
        EXPECT_EQ(request.headers.at("x-experience-api-version"), "1.0.3");
        EXPECT_EQ(request.headers.at("content-type"), "application/json");
        // The posted body is the logged text with the outbox's id in front.
        const auto body = nlohmann::json::parse(request.body);
        const std::string id = body["id"];
        // The id is not known beforehand, so it is taken from the body and put into the logged
        // text. Each request is compared with both statements, so the test does not depend on the
        // order of arrival.
        EXPECT_TRUE(request.body == StatementOutbox::WithId(statements[0], id) ||
                    request.body == StatementOutbox::WithId(statements[1], id));
    }
}

TEST_F(XAPIManagerTest, RejectedStatementIsSetAsideAndLaterOnesArrive) {
    server::lrs::LrsOptions options;
    options.database = ":memory:";
    // The same pair the manager falls back to when no credentials are stored; otherwise the store
    // would have no reason to accept its posts.
    options.credentials = {{"noKey", "noKey"}};
    server::lrs::LrsServer store(options);
    // Port 0 asks the system for a free port, so the endpoint can only be put together after the
    // start.
    ASSERT_TRUE(store.Start("127.0.0.1", 0));
    XAPIManager& manager = MakeManager();
    manager.endpoint = "http://127.0.0.1:" + std::to_string(store.Port()) + "/xapi/statements";

    ExpectErrorLine("the store refused a statement (400)");
    ChoiceData empty = Choice();
    empty.scaled = ""; // a story without a scaled tag
    manager.createXapiStatementForQue(xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5", "question/id=5",
                                      "Yes", empty);
    // Built after the faulty statement, to show that it does not block those queued behind it.
    for (int i = 0; i < 20; ++i) {
        manager.createXapiStatement(false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Gem", "gem", {"n"},
                                    {std::to_string(i)});
    }
    // This can only succeed if a statement that was set aside no longer counts as waiting.
    ASSERT_TRUE(StepUntilSent());
    // Of the 21 statements built, 20 are stored and the one without a scaled score is set aside.
    EXPECT_EQ(store.Store()->Count(), 20);
    EXPECT_EQ(XAPIManager::Outbox()->AsideCount(), 1u);
    // A refusal is still an answer, so the message for a store that does not answer must not be
    // logged.
    EXPECT_EQ(CountLogged("xAPI: statements are kept in the outbox until the store answers"), 0);
}
