#include "rooms/WebSocketController.h"

#include "platform/WebSocketClient.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"
#include "server/rooms/RoomServer.h"
#include "tests/support/EngineTest.h"

#include <chrono>
#include <thread>

namespace {

constexpr const char* SCENE = R"json({
  "objects": [
    {"path": "Net"},
    {"path": "Canvas"},
    {"path": "Canvas/Student", "text": {}},
    {"path": "Canvas/Teacher", "text": {"text": "old"}},
    {"path": "Canvas/Start"}, {"path": "Canvas/Find", "active": false}, {"path": "Canvas/Create", "active": false},
    {"path": "Canvas/Deleted"}, {"path": "Canvas/ClosedUI"}, {"path": "Canvas/ClosedGame"}, {"path": "Canvas/Witch"}
  ],
  "components": [
    {"object": "Net", "type": "WebSocketController", "fields": {
      "studentText": "Canvas/Student", "teacherText": "Canvas/Teacher", "startModBtn": "Canvas/Start",
      "findModBtn": "Canvas/Find", "createModBtn": "Canvas/Create", "roomDeletedPanel": "Canvas/Deleted",
      "roomClosedUI": "Canvas/ClosedUI", "roomClosedGame": "Canvas/ClosedGame", "witchPanel": "Canvas/Witch"}}
  ]
})json";

class WebSocketControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Rooms created by an earlier test, on a server that is gone: the controller would ask them back.
        WebSocketController::hostedRooms.clear();
        // Where a test leaves the default address, no room server listens there: its refusal may come at any frame.
        AllowErrorLine("WebSocket error: Connection refused");
    }
    void StartServer() {
        server_ = std::make_unique<server::rooms::RoomServer>();
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
        // The controller adds the room server's port to the stored address; the test server listens elsewhere,
        // so the address carries the port and the controller's suffix is cut off below.
    }
    // Steps frames (and gives the worker real time, bounded) until the condition holds.
    bool SettleUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            Step();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    WebSocketController& Controller() { return *Find<WebSocketController>(); }
    std::unique_ptr<server::rooms::RoomServer> server_;
};

TEST_F(WebSocketControllerTest, StartResetsTheRoomControlsAndComposesTheAddress) {
    prefs().SetString(PreferenceKeys::COMPLETE_URL_WS, "ws://127.0.0.1");
    ASSERT_TRUE(LoadSceneText(SCENE));
    EXPECT_EQ(Controller().serverUrl, "ws://127.0.0.1:8080");
    Step();
    EXPECT_FALSE(IsShown("Canvas/Start"));
    EXPECT_TRUE(IsShown("Canvas/Find"));
    EXPECT_TRUE(IsShown("Canvas/Create"));
    for (const char* hidden : {"Canvas/Deleted", "Canvas/ClosedUI", "Canvas/ClosedGame", "Canvas/Witch"})
        EXPECT_FALSE(IsShown(hidden)) << hidden;
    EXPECT_EQ(TextOf("Canvas/Teacher"), "");
    EXPECT_TRUE(Logged("server url: ws://127.0.0.1:8080"));
}

TEST_F(WebSocketControllerTest, OutgoingMessagesAreCompactWithTheirKeysInOrder) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step();
    WebSocketController& c = Controller();
    c.CreateRoom("ABC123", R"({"mod":{}})", "Room 1", 25, 10, true, {GemForWS(3, 4, 0), GemForWS(1, 7, 2)});
    c.CreateRoom(std::nullopt, std::nullopt, "Empty", 5, 0, false, {});
    c.JoinRoom("482913", 0, 0, 0, 0, 0, 0, 0);
    c.StartGame("482913");
    c.FoundGem("482913", 4, 0, 2);
    c.AnsweredGem("482913", 4, 0, false, "wrong_b");
    c.DeleteRoom("482913");
    c.LeaveRoom("482913");
    c.CheckRoom("482913");
    const std::vector<std::string> expected = {
        R"({"type":"createRoom","roomName":"Room 1","modInfoJson":"{\"mod\":{}}","modCode":"ABC123","maxPlayers":25,)"
        R"("modTimer":10,"modTimerActivator":true,"gemForWSList":[{"id":3,"locationId":4,"gemInteractibleAreaId":0},)"
        R"({"id":1,"locationId":7,"gemInteractibleAreaId":2}]})",
        R"({"type":"createRoom","roomName":"Empty","modInfoJson":null,"modCode":null,"maxPlayers":5,"modTimer":0,)"
        R"("modTimerActivator":false,"gemForWSList":[]})",
        R"({"type":"joinRoom","roomId":"482913","currentUpperBodyIndex":0,"currentHairIndex":0,)"
        R"("currentBackHairIndex":0,"currentExpressionIndex":0,"currentGlassesIndex":0,"currentTrousersIndex":0,)"
        R"("currentShoesIndex":0,"playerName":"InvalidUser"})",
        R"({"type":"startGame","roomId":"482913"})",
        R"({"type":"foundGem","roomId":"482913","locId":4,"iaId":0,"activeText":2})",
        R"({"type":"answeredGem","roomId":"482913","locId":4,"iaId":0,"correct":false,"choice":"wrong_b"})",
        R"({"type":"deleteRoom","roomId":"482913"})",
        R"({"type":"leaveRoom","roomId":"482913"})",
        R"({"type":"checkRoom","roomCode":"482913"})",
    };
    EXPECT_EQ(c.sentMessages(), expected);
    EXPECT_TRUE(Logged("choice: wrong_b"));
    EXPECT_TRUE(Logged("482913"));
}

TEST_F(WebSocketControllerTest, MessagesReachTheServerOnlyOnceTheConnectionIsOpen) {
    StartServer();
    prefs().SetString(PreferenceKeys::COMPLETE_URL_WS, "ws://127.0.0.1:" + std::to_string(server_->Port()) + "/x");
    ASSERT_TRUE(LoadSceneText(SCENE));
    // "ws://127.0.0.1:<port>/x:8080" would not connect: point the client at the test server directly.
    Controller().serverUrl = "ws://127.0.0.1:" + std::to_string(server_->Port());
    // Sent before the connection is open: dropped, so the server never sees a room.
    Controller().CreateRoom("ABC", "{}", "Too early", 5, 0, false, {});
    Step();
    ASSERT_TRUE(SettleUntil([this] { return Logged("WebSocket connection opened."); }));
    EXPECT_EQ(server_->RoomCount(), 0u);
    // The scene has no statement manager, so the "Created" statement of the answer is reported as not recorded.
    ExpectErrorLine("no XAPIManager in the scene");
    Controller().CreateRoom("ABC", R"({"mod":{"mod_json":"[]"}})", "On time", 5, 0, false, {});
    ASSERT_TRUE(SettleUntil([this] { return LoggedContaining("Received message: "); }));
    EXPECT_EQ(server_->RoomCount(), 1u);
    EXPECT_TRUE(LoggedContaining("roomCreated"));
}

TEST_F(WebSocketControllerTest, RefusedConnectionIsLoggedAndSendsAreDropped) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Controller().serverUrl = "ws://127.0.0.1:1";
    ExpectErrorLine("WebSocket error: ");
    Step();
    ASSERT_TRUE(SettleUntil([this] { return Logged("WebSocket connection closed."); }));
    Controller().StartGame("1");
    Step();
}

TEST_F(WebSocketControllerTest, ReceivedTextsOfTheWrongShapeAreDroppedWithAnErrorLine) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step();
    struct Row {
        const char* name;
        const char* text;
        const char* error; // nullptr: handled without an error line
    };
    const Row rows[] = {
        {"not JSON", "hello", "not a JSON object"},
        {"array", "[1,2]", "not a JSON object"},
        {"number as text", R"({"type":"gemFound","locId":"4"})", "\"locId\""},
        {"list of texts", R"({"type":"x","currentHairIndexList":["a"]})", "\"currentHairIndexList\""},
        {"no type", R"({"roomId":"1"})", nullptr},
        {"unknown type", R"({"type":"somethingElse","NoP":3})", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.error != nullptr)
            ExpectErrorLine(row.error);
        Controller().HandleWebSocketMessage(row.text);
    }
}

} // namespace

namespace {

// A dropped connection is made again and the device is back in its room with its token: the room's messages reach
// it again, and what it does reaches the room.
TEST_F(WebSocketControllerTest, ALostConnectionIsMadeAgainAndTheSeatTakenBack) {
    StartServer();
    ASSERT_TRUE(LoadSceneText(SCENE));
    Controller().serverUrl = "ws://127.0.0.1:" + std::to_string(server_->Port());
    Controller().reconnectInterval = 0.1f;
    AllowErrorLine("no XAPIManager in the scene");
    ASSERT_TRUE(SettleUntil([this] { return Logged("WebSocket connection opened."); }));
    Controller().CreateRoom("ABC", R"({"mod":{"mod_json":"[]"}})", "Room", 4, 10, true, {GemForWS(1, 0, 0)});
    ASSERT_TRUE(SettleUntil([this] { return LoggedContaining("roomCreated"); }));
    const auto room = ModCodeHolder::modCode;
    ASSERT_TRUE(room);
    Controller().JoinRoom(room, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(SettleUntil([] { return ModCodeHolder::rejoinToken.has_value(); }));
    EXPECT_FALSE(LoggedContaining(*ModCodeHolder::rejoinToken)); // never in the log
    Controller().StartGame(room);
    ASSERT_TRUE(SettleUntil([this] { return LoggedContaining("Game Started from Student"); }));
    EXPECT_TRUE(ModCodeHolder::roomDeadline.has_value());

    Controller().websocket->Close(); // the wifi drops
    ASSERT_TRUE(SettleUntil([this, &room] { return LoggedContaining("Back in room " + *room); }));
    EXPECT_TRUE(LoggedContaining("connected to the room server again"));
    EXPECT_FALSE(Controller().Reconnecting());
    Controller().FoundGem(room, 0, 0, 1);
    ASSERT_TRUE(SettleUntil([this] { return LoggedContaining("Gem was found"); }));

    ModCodeHolder::rejoinRoom.reset();
    ModCodeHolder::rejoinToken.reset();
    ModCodeHolder::roomDeadline.reset();
    ModCodeHolder::modCode.reset();
    WebSocketController::hostedRooms.clear();
    prefs().DeleteKey(WebSocketController::REJOIN_KEY);
}

} // namespace
