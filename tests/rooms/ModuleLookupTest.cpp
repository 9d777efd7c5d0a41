/*
 * Runs the teacher's module lookup, the plain search, the pupil's join and the leaving paths as
 * components of one scene, with a local HTTP server as the service. A lookup test types a code,
 * calls the component and then Settle, which waits in real time for the reply before stepping the
 * engine. Results are read from texts, shown objects and the static ModCodeHolder, which is
 * therefore reset around each test. The room connection is switched off, and its outgoing messages
 * are read from sentMessages.
 */
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "profile/PreferenceKeys.h"
#include "rooms/LeaveRoom.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/ModSearchButton.h"
#include "rooms/RoomHolder.h"
#include "rooms/StudentController.h"
#include "rooms/TeacherController.h"
#include "rooms/WebSocketController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHttpServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Components refer to objects by path. The room holder gets a single row, with index 0 and its two
// panels; the other four slots are null because these tests do not need them.
constexpr const char* SCENE = R"json({
  "objects": [
    {"path": "Net"},
    {"path": "Teacher"},
    {"path": "Teacher/Code", "inputField": {}},
    {"path": "Teacher/Result", "text": {}},
    {"path": "Teacher/Find", "button": {}},
    {"path": "Teacher/Rooms"}, {"path": "Teacher/Rooms/New0"}, {"path": "Teacher/Rooms/Room0"},
    {"path": "Student"}, {"path": "Student/RoomCode", "inputField": {}},
    {"path": "Search"}, {"path": "Search/Code", "inputField": {}}, {"path": "Search/Result", "text": {}}
  ],
  "components": [
    {"object": "Net", "type": "WebSocketController"},
    {"object": "Teacher/Rooms", "type": "RoomHolder", "fields": {"roomHolderPanelList": [
      [0, "Teacher/Rooms/New0", "Teacher/Rooms/Room0", null, null, null, null]]}},
    {"object": "Teacher", "type": "TeacherController", "fields": {
      "modCodeInput": "Teacher/Code", "resultText": "Teacher/Result", "roomHolder": "Teacher/Rooms",
      "findModButton": "Teacher/Find"}},
    {"object": "Student", "type": "StudentController", "fields": {"roomCodeInput": "Student/RoomCode"}},
    {"object": "Search", "type": "ModSearchButton", "fields": {"inputField": "Search/Code", "resultText": "Search/Result"}},
    {"object": "Search", "type": "LeaveRoom"}
  ]
})json";

// Two areas at location 2, of which only the first holds a gem object; the second has the text
// "none". The lookup must therefore give exactly one entry, GemForWS(0, 2, 1), where 2 is the
// location and 1 the area.
const std::string CONTENT = R"([{"location": {"id": 2, "gemInteractibleAreas": [
  {"gemInteractibleArea": {"id": 1, "gem": {"id": 0, "name": "Green", "gemTopic": {"id": 0}}}},
  {"gemInteractibleArea": {"id": 2, "gem": "none"}}]}}])";

class ModuleLookupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ModCodeHolder::Reset();
        // Reset leaves an empty code, so it is made absent here. LeaveRoom treats the two
        // differently.
        ModCodeHolder::modCode.reset();
        // mod_json is a string that itself holds JSON, so CONTENT is escaped by dump and has to be
        // parsed a second time by the reader.
        answer_ = nlohmann::json{{"mod",
                                  {{"number_of_players", 4},
                                   {"mod_timer_active", true},
                                   {"mod_timer_time", 10},
                                   {"mode_code", "LUNCH1"},
                                   {"mod_json", CONTENT}}}}
                      .dump();
        // The reply is picked when a request arrives, so a test may replace answer_ after SetUp.
        // Path and method must both match; anything else gets 404, which serves as the unknown
        // code.
        server_ = std::make_unique<testsupport::ScriptedHttpServer>([this](const testsupport::ScriptedRequest& r) {
            testsupport::ScriptedReply reply;
            if (r.target == "/play-mod/LUNCH1" && r.method == "PUT")
                reply.body = answer_;
            else if (r.target == "/mod_game/LUNCH1" && r.method == "GET")
                reply.body = "raw record";
            else
                reply.status = 404;
            return reply;
        });
        prefs().SetString(PreferenceKeys::COMPLETE_URL, "http://127.0.0.1");
        ASSERT_TRUE(LoadSceneText(SCENE, "MultiplayerScene"));
        // The controllers add their port to the stored address; here the service listens on a free port.
        Find<TeacherController>()->PORT = std::to_string(server_->Port());
        // The code is added straight to this address, so it needs its final slash.
        Find<ModSearchButton>()->serverURL = server_->BaseUrl() + "/mod_game/";
        // Must happen before the first step, whose frame would otherwise run the component.
        Find<WebSocketController>()->enabled = false; // no room server in these tests
        Step();
    }
    void TearDown() override {
        // Stopped first, as its handler reads answer_ from this fixture.
        server_.reset();
        EngineTest::TearDown();
        ModCodeHolder::Reset();
        ModCodeHolder::modCode.reset();
    }
    // The answer comes over a real socket: wait for it (bounded) without moving the virtual clock, then step.
    void Settle() {
        // Gives up after about two seconds without failing by itself; the checks of the calling
        // test then show the missing result.
        for (int i = 0; i < 1000 && platform::HttpClient::Shared().InFlight() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step(2);
    }
    std::string answer_;
    std::unique_ptr<testsupport::ScriptedHttpServer> server_;
};

TEST_F(ModuleLookupTest, FoundModuleIsKeptForTheRoomsAndOffersTheFirstPanel) {
    Type("Teacher/Code", "LUNCH1");
    Find<TeacherController>()->CheckMod();
    Settle();
    EXPECT_EQ(TextOf("Teacher/Result"), "Mod Found.");
    EXPECT_FALSE(IsShown("Teacher/Find"));
    EXPECT_TRUE(IsShown("Teacher/Rooms/New0"));
    EXPECT_EQ(ModCodeHolder::teacherMaxPlayers, 4);
    EXPECT_TRUE(ModCodeHolder::teacherModTimerActivator);
    // The single mod_timer_time of 10 ends up in both teacherModTimer and timeLimit, and the
    // active flag is likewise kept in two fields.
    EXPECT_EQ(ModCodeHolder::teacherModTimer, 10);
    EXPECT_EQ(ModCodeHolder::timeLimit, 10);
    EXPECT_TRUE(ModCodeHolder::modTimerActivator);
    EXPECT_EQ(ModCodeHolder::teacherModCode, "LUNCH1");
    EXPECT_EQ(ModCodeHolder::teacherRoomName, "LUNCH1");
    EXPECT_EQ(ModCodeHolder::teacherModInfoJson, answer_); // the whole answer, with its "mod" wrapper
    EXPECT_EQ(ModCodeHolder::gemForWSList, std::vector<GemForWS>{GemForWS(0, 2, 1)});
    EXPECT_TRUE(Logged("Parsing Json"));
    EXPECT_TRUE(Logged("modInfoJson : " + answer_));
}

TEST_F(ModuleLookupTest, UnknownCodeSaysNotFoundInTheLanguageAndKeepsTheButton) {
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 2);
    // Sent unescaped, "/" would split the path and "?" would start a query. They are expected as
    // %2F and %3F.
    Type("Teacher/Code", "a/b?c");
    Find<TeacherController>()->CheckMod();
    Settle();
    EXPECT_EQ(TextOf("Teacher/Result"), "ΔΕΝ ΒΡΕΘΗΚΕ MOD.");
    EXPECT_TRUE(IsShown("Teacher/Find"));
    // Still the value from the reset in SetUp: a miss stores nothing.
    EXPECT_EQ(ModCodeHolder::teacherMaxPlayers, 0);
    // The typed code is one path segment.
    EXPECT_EQ(server_->Requests().back().target, "/play-mod/a%2Fb%3Fc");
    // An empty code still asks, for a URL that ends in "/".
    Object("Teacher/Code").inputField()->SetText("");
    Find<TeacherController>()->CheckMod();
    Settle();
    EXPECT_EQ(server_->Requests().back().target, "/play-mod/");
}

TEST_F(ModuleLookupTest, UnreachableServiceAsksToTryAgain) {
    // The port is already set in the controller but nothing listens on it now, so the request
    // fails without any status. That gives a different text than a 404 does.
    server_->Stop();
    Type("Teacher/Code", "LUNCH1");
    ExpectErrorLine("module service could not be reached");
    Find<TeacherController>()->CheckMod();
    Settle();
    EXPECT_EQ(TextOf("Teacher/Result"), "Please try again");
}

TEST_F(ModuleLookupTest, UnreadableAnswerChangesNothing) {
    // The answer and its inner text are both valid JSON, but the location id is a word instead of
    // a number. The player count beside it is readable and must still not be stored, so the
    // content has to be read before any field is written.
    answer_ = R"({"mod": {"mod_json": "[{\"location\": {\"id\": \"two\"}}]", "number_of_players": 4}})";
    Type("Teacher/Code", "LUNCH1");
    ExpectErrorLine("module content cannot be read");
    Find<TeacherController>()->CheckMod();
    Settle();
    // No message is shown in this case, unlike for an unknown code or an unreachable service.
    EXPECT_EQ(TextOf("Teacher/Result"), "");
    EXPECT_EQ(ModCodeHolder::teacherMaxPlayers, 0);
    EXPECT_FALSE(ModCodeHolder::modJson);
    EXPECT_TRUE(IsShown("Teacher/Find"));
}

TEST_F(ModuleLookupTest, PlainFetchShowsTheRawAnswer) {
    Type("Search/Code", "LUNCH1");
    Find<ModSearchButton>()->SearchMod();
    Settle();
    EXPECT_EQ(TextOf("Search/Result"), "raw record");
    // The server answers this code with 404. The failure is only logged, and the text of the
    // earlier search stays in place.
    Type("Search/Code", "nope");
    ExpectErrorLine("Error: ");
    Find<ModSearchButton>()->SearchMod();
    Settle();
    EXPECT_EQ(TextOf("Search/Result"), "raw record");
}

TEST_F(ModuleLookupTest, PupilJoinsWithTheAvatarOfTheMoment) {
    // Set after the scene has loaded, to show that the join message takes the indexes at the time
    // of the call. Indexes not set here go out as 0.
    ModCodeHolder::currentHairIndex = 3;
    ModCodeHolder::currentShoesIndex = 2;
    Type("Student/RoomCode", "482913");
    Find<StudentController>()->CheckMod();
    EXPECT_TRUE(Logged("482913"));
    // The message is recorded even though the connection is disabled. The room id is sent as text,
    // and the player is "InvalidUser" because no username is stored.
    EXPECT_EQ(Find<WebSocketController>()->sentMessages().back(),
              R"({"type":"joinRoom","roomId":"482913","currentUpperBodyIndex":0,"currentHairIndex":3,)"
              R"("currentBackHairIndex":0,"currentExpressionIndex":0,"currentGlassesIndex":0,)"
              R"("currentTrousersIndex":0,"currentShoesIndex":2,"playerName":"InvalidUser"})");
}

TEST_F(ModuleLookupTest, LeavingPathsLoadTheStartSceneAndOnlyThePupilsBackRecords) {
    // Without a room there is nothing to record; the scene is asked for all the same.
    Find<LeaveRoom>()->LeaveFromBackButton();
    // This scene has no XAPIManager, so an attempt to record a statement would show up as this
    // error line.
    EXPECT_FALSE(LoggedContaining("statement not recorded"));
    ModCodeHolder::modCode = "482913";
    // Leaving by this panel makes the code absent and is not expected to record anything.
    Find<LeaveRoom>()->LeaveFromNoRoomPanel();
    EXPECT_FALSE(ModCodeHolder::modCode.has_value());
    // An empty code still counts as present, so the back button tries to record, unlike in the
    // first call where the code was absent.
    ModCodeHolder::modCode = "";
    ExpectErrorLine("statement not recorded [Joined]");
    Find<LeaveRoom>()->LeaveFromBackButton();
    // Unlike the panel above, the back button leaves the code as it is.
    EXPECT_EQ(ModCodeHolder::modCode, "");
}

} // namespace
