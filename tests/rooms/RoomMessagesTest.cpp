/*
 * Hands server messages straight to a WebSocketController and checks what they change: the
 * teacher's room panels, the status texts, the gem panels and the static state in ModCodeHolder.
 * Receive runs the handler at once, and the static values change with it, while changes to objects
 * on screen wait in a queue until Step runs a frame. The tests therefore receive, step and then
 * look, and some look before the step to pin down what is deferred. The fixture loads one scene
 * with both views and clears the shared state before and after a test.
 */
#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "play/GemImageMapper.h"
#include "profile/PreferenceKeys.h"
#include "rooms/MainThreadDispatcher.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/RoomHolder.h"
#include "rooms/WebSocketController.h"
#include "tests/support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

// A teacher's view with two room panels and a pupil's view, on one controller (the tests play both sides).
constexpr const char* SCENE = R"json({
  "objects": [
    {"path": "XAPI"}, {"path": "Net"}, {"path": "Dispatcher"},
    {"path": "Canvas"},
    {"path": "Canvas/StudentText", "text": {}}, {"path": "Canvas/TeacherText", "text": {}},
    {"path": "Canvas/SetUp"}, {"path": "Canvas/Game", "active": false},
    {"path": "Canvas/Start"}, {"path": "Canvas/Find"}, {"path": "Canvas/Create"},
    {"path": "Canvas/Deleted"}, {"path": "Canvas/ClosedUI"}, {"path": "Canvas/ClosedGame"}, {"path": "Canvas/Witch"},
    {"path": "Canvas/Rooms"},
    {"path": "Canvas/Rooms/New0"}, {"path": "Canvas/Rooms/Room0"}, {"path": "Canvas/Rooms/Room0/Start"},
    {"path": "Canvas/Rooms/Room0/Code", "text": {}}, {"path": "Canvas/Rooms/Room0/Players", "text": {}},
    {"path": "Canvas/Rooms/New1"}, {"path": "Canvas/Rooms/Room1"}, {"path": "Canvas/Rooms/Room1/Start"},
    {"path": "Canvas/Rooms/Room1/Code", "text": {}}, {"path": "Canvas/Rooms/Room1/Players", "text": {}},
    {"path": "Canvas/Gem"}
  ],
  "components": [
    {"object": "XAPI", "type": "XAPIManager"},
    {"object": "Dispatcher", "type": "MainThreadDispatcher"},
    {"object": "Canvas/Rooms", "type": "RoomHolder", "fields": {"roomHolderPanelList": [
      [0, "Canvas/Rooms/New0", "Canvas/Rooms/Room0", null, "Canvas/Rooms/Room0/Start", "Canvas/Rooms/Room0/Code",
       "Canvas/Rooms/Room0/Players"],
      [1, "Canvas/Rooms/New1", "Canvas/Rooms/Room1", null, "Canvas/Rooms/Room1/Start", "Canvas/Rooms/Room1/Code",
       "Canvas/Rooms/Room1/Players"]]}},
    {"object": "Net", "type": "WebSocketController", "fields": {
      "setUpPanel": "Canvas/SetUp", "gameCanvas": "Canvas/Game", "studentText": "Canvas/StudentText",
      "teacherText": "Canvas/TeacherText", "startModBtn": "Canvas/Start", "findModBtn": "Canvas/Find",
      "createModBtn": "Canvas/Create", "roomDeletedPanel": "Canvas/Deleted", "roomClosedUI": "Canvas/ClosedUI",
      "roomClosedGame": "Canvas/ClosedGame", "witchPanel": "Canvas/Witch", "roomHolder": "Canvas/Rooms"}}
  ]
})json";

// Gives a test a loaded scene with a controller that stays offline, and helpers to send it
// messages and to read panel states and logged statements.
class RoomMessagesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Settings::Current().Clear();
        platform::Settings::Current().Set(platform::SETTING_LARKMOOR_LINK, "https://larkmoor.example/");
        platform::Settings::Current().Set(platform::SETTING_PLAYER_MAIL_DOMAIN, "pupils.example");
        // A fixed clock, so that whatever is stamped with the wall time comes out the same in
        // every run.
        platform::SetUnixTimeSource([] { return std::int64_t{1766532605}; });
        ModCodeHolder::Reset();
        // Reset leaves the empty text in modCode, and a joining pupil's room id is treated
        // differently for an empty and for an absent value. The extra reset makes it absent, as it
        // is right after start.
        ModCodeHolder::modCode.reset();
        // Tasks left in the queue would run in the next frame, against the objects of a scene that
        // is gone.
        MainThreadDispatcher::ExecutionQueue.clear();
        GemImageMapper::gemPanelsToClose.clear();
        GemImageMapper::earlyGemReports.clear();
        // Stored before the scene is loaded, because the controller composes its server address
        // from this key during the load.
        prefs().SetString(PreferenceKeys::COMPLETE_URL_WS, "ws://127.0.0.1");
        ASSERT_TRUE(LoadSceneText(SCENE, "MultiplayerScene"));
        // The messages are handed to the controller directly: it never connects.
        Find<WebSocketController>()->enabled = false;
        // The first frame comes after the controller is disabled; with the order reversed, this
        // frame would start a connection.
        Step();
    }
    void TearDown() override {
        // The scene goes first and the static lists after it. Entries of gemPanelsToClose hold
        // plain pointers to scene objects, so they must not reach the next test.
        EngineTest::TearDown();
        platform::Settings::Current().Clear();
        ModCodeHolder::Reset();
        ModCodeHolder::modCode.reset();
        MainThreadDispatcher::ExecutionQueue.clear();
        GemImageMapper::gemPanelsToClose.clear();
        GemImageMapper::earlyGemReports.clear();
    }
    // The message is turned into text first, so it passes through the same parsing as one from the
    // network.
    void Receive(const nlohmann::json& message) { Find<WebSocketController>()->HandleWebSocketMessage(message.dump()); }
    RoomHolder& Holder() { return *Find<RoomHolder>(); }
    // The id doubles as the index because the scene lists panel 0 first and panel 1 second; other
    // ids are out of range here.
    int StateOfPanel(int id) { return Holder().roomHolderPanelList[static_cast<std::size_t>(id)].state; }
    // Statements are logged as JSON lines that start with the "actor" key, which is how they are
    // told from other lines. The result covers the whole log of the test in order, so later checks
    // see the earlier verbs as well.
    std::vector<std::string> Verbs() {
        std::vector<std::string> verbs;
        for (const auto& line : LogLines())
            if (line.message.starts_with("{\"actor\""))
                verbs.push_back(nlohmann::json::parse(line.message)["verb"]["display"]["en-US"]);
        return verbs;
    }
};

// Walks panel 0 through its states: 0 not offered, 1 offered, 2 creation requested, 3 room without
// players, 4 room with players, 5 start requested, 6 started, 7 ended. A player leaving takes it
// from 4 back to 3.
TEST_F(RoomMessagesTest, TeacherRoomGoesThroughItsPanelStates) {
    ModCodeHolder::teacherModCode = "ABC123";
    Holder().CreateRoom(0); // not offered yet: nothing
    EXPECT_EQ(StateOfPanel(0), 0);
    Holder().ActivateNewRoomPanel(0);
    EXPECT_TRUE(IsShown("Canvas/Rooms/New0"));
    Holder().CreateRoom(1); // panel 1 is offered only once room 0 exists
    EXPECT_EQ(StateOfPanel(1), 0);
    Holder().CreateRoom(0);
    // The click only gets the panel to 2; the code and the player count come with the server's
    // answer.
    EXPECT_EQ(StateOfPanel(0), 2);

    Receive({{"type", "roomCreated"}, {"roomId", "482913"}, {"NoP", 0}, {"mNoP", 4}, {"modInfoJson", "{}"}});
    EXPECT_EQ(ModCodeHolder::modCode, "482913");
    // The statement and the room id are there before any frame has run, unlike the controls
    // checked next.
    EXPECT_EQ(Verbs(), std::vector<std::string>{"Created"});
    EXPECT_TRUE(IsShown("Canvas/Create")); // deferred
    Step();
    EXPECT_FALSE(IsShown("Canvas/Create"));
    EXPECT_EQ(StateOfPanel(0), 3);
    EXPECT_EQ(TextOf("Canvas/Rooms/Room0/Code"), "Code: 482913");
    EXPECT_EQ(TextOf("Canvas/Rooms/Room0/Players"), "Players: 0/4");
    EXPECT_FALSE(IsShown("Canvas/Rooms/Room0/Start"));
    // The creation of room 0 is what offers panel 1, on which CreateRoom did nothing before.
    EXPECT_EQ(StateOfPanel(1), 1);

    Receive({{"type", "hostRoomJoined"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}});
    Step();
    EXPECT_EQ(StateOfPanel(0), 4);
    EXPECT_TRUE(IsShown("Canvas/Rooms/Room0/Start"));
    // NoP is the count after the departure, so 0 of 4 hides the start control again.
    Receive({{"type", "hostPlayerLeft"}, {"roomId", "482913"}, {"NoP", 0}, {"mNoP", 4}});
    Step();
    EXPECT_EQ(StateOfPanel(0), 3);
    EXPECT_FALSE(IsShown("Canvas/Rooms/Room0/Start"));
    Holder().StartGameRoom(0); // no player: nothing
    EXPECT_EQ(StateOfPanel(0), 3);
    Receive({{"type", "hostRoomJoined"}, {"roomId", "482913"}, {"NoP", 2}, {"mNoP", 4}});
    Step();
    Holder().StartGameRoom(0);
    // Starting takes two steps: the request gives 5, and only the server's gameStartedTeacher
    // gives 6.
    EXPECT_EQ(StateOfPanel(0), 5);
    Receive({{"type", "gameStartedTeacher"}, {"roomId", "482913"}});
    Step();
    EXPECT_EQ(StateOfPanel(0), 6);
    EXPECT_EQ(TextOf("Canvas/Rooms/Room0/Players"), "STARTED");
    Receive({{"type", "gameStartedTeacher"}, {"roomId", "482913"}}); // a second one finds no panel in state 5
    Step();
    // The outcome replaces "STARTED" in the same text field that showed the player count before.
    Receive({{"type", "gameFinishedFailureHost"}, {"roomId", "482913"}});
    Step();
    EXPECT_EQ(StateOfPanel(0), 7);
    EXPECT_EQ(TextOf("Canvas/Rooms/Room0/Players"), "FAILURE");
    EXPECT_EQ(Verbs(), (std::vector<std::string>{"Created", "Started", "Started"}));
}

TEST_F(RoomMessagesTest, ClosedRoomShowsTheDeletedWordInTheLanguageOfTheMoment) {
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 2);
    Holder().ActivateNewRoomPanel(0);
    Holder().CreateRoom(0);
    // Three messages arrive before one frame. Their queued effects run in order within that Step,
    // so the panel passes through the created and the joined room before it ends at 7.
    Receive({{"type", "roomCreated"}, {"roomId", "700001"}, {"NoP", 0}, {"mNoP", 4}});
    Receive({{"type", "hostRoomJoined"}, {"roomId", "700001"}, {"NoP", 1}, {"mNoP", 4}});
    Receive({{"type", "hostRoomClosed"}, {"roomId", "700001"}});
    Step();
    EXPECT_EQ(StateOfPanel(0), 7);
    EXPECT_EQ(TextOf("Canvas/Rooms/Room0/Players"), "ΔΙΑΓΡΑΦΗ");
    EXPECT_FALSE(IsShown("Canvas/Rooms/Room0/Start"));
    EXPECT_TRUE(Logged("ROOM CLOSED DUE TO INACTIVITY"));
}

TEST_F(RoomMessagesTest, PupilJoinsTakesTheModuleAndStarts) {
    // Text within text: modInfoJson is a string that holds the module answer, and mod_json inside
    // it is again a string, here an empty list. Other fields of the module may be absent.
    const std::string answer =
        nlohmann::json{{"mod", {{"mod_timer_active", true}, {"mod_timer_time", 7}, {"mod_json", "[]"}}}}.dump();
    Receive({{"type", "wsRoomJoined"}, {"roomId", "555111"}, {"NoP", 2}, {"mNoP", 4}, {"modInfoJson", answer}});
    // Right after start the room id stays absent.
    EXPECT_FALSE(ModCodeHolder::modCode.has_value());
    // The time limit, the timer flag and the module are taken over inside Receive; only the texts
    // and controls below need the frame.
    EXPECT_EQ(ModCodeHolder::timeLimit, 7);
    EXPECT_TRUE(ModCodeHolder::modTimerActivator);
    ASSERT_TRUE(ModCodeHolder::modJson);
    Step();
    EXPECT_EQ(TextOf("Canvas/StudentText"), "Number of Players: 2/4");
    EXPECT_FALSE(IsShown("Canvas/Find"));
    EXPECT_EQ(Verbs(), std::vector<std::string>{"Joined"});

    // After a reset (the empty text) the room id of the message is taken; a held one is kept.
    ModCodeHolder::modCode = "";
    // This message has no player counts, which does not keep the room id from being taken.
    Receive({{"type", "wsRoomJoined"}, {"roomId", "555111"}, {"modInfoJson", answer}});
    EXPECT_EQ(ModCodeHolder::modCode, "555111");
    Receive({{"type", "wsRoomJoined"}, {"roomId", "999999"}, {"modInfoJson", answer}});
    EXPECT_EQ(ModCodeHolder::modCode, "555111");

    // The start message names no room: the pupil's view swaps the set-up panel for the game, which
    // the scene loads as inactive.
    Receive({{"type", "gameStarted"}});
    Step();
    EXPECT_FALSE(IsShown("Canvas/SetUp"));
    EXPECT_TRUE(IsShown("Canvas/Game"));
}

// Locales are 0 English, 1 Dutch, 2 Greek and 3 Italian. Neighbouring rows expect different texts,
// so a message without effect would leave the text of the row before and fail. For example NoP 2
// with mNoP 4 gives "2/4".
TEST_F(RoomMessagesTest, PupilStatusTextsByLanguage) {
    struct Row {
        const char* type;
        int locale;
        int NoP;
        const char* text;
    };
    const Row rows[] = {
        {"roomNotFound", 0, 0, "Room not found"},
        {"roomNotFound", 3, 0, "Stanza non trovata"},
        {"roomJoined", 1, 2, "Kamer samengevoegd. Aantal spelers: 2/4"},
        {"playerLeft", 2, 1, "ΑΡΙΘΜΟΣ ΠΑΙΚΤΩΝ ΣΤΟ ΔΩΜΑΤΙΟ: 1/4"},
        {"roomIsFull", 0, 0, "Room is full"},
        {"gameIsAlreadyStarted", 1, 0, "Het spel is al begonnen"},
        {"hostReconnecting", 0, 0, "The teacher is reconnecting, please wait"},
        {"hostReconnecting", 2, 0, "Ο ΕΚΠΑΙΔΕΥΤΙΚΟΣ ΣΥΝΔΕΕΤΑΙ ΞΑΝΑ, ΠΕΡΙΜΕΝΕΤΕ"},
        {"hostBack", 0, 3, "Number of Players: 3/4"},
        {"hostReconnecting", 3, 0, "L'insegnante si sta riconnettendo, attendi"},
        {"hostBack", 1, 2, "Aantal spelers: 2/4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, row.locale);
        Receive({{"type", row.type}, {"roomId", "1"}, {"NoP", row.NoP}, {"mNoP", 4}});
        Step();
        EXPECT_EQ(TextOf("Canvas/StudentText"), row.text);
    }
    // playerLeft with nobody left hides the start control; with players it stays.
    Receive({{"type", "playerLeft"}, {"roomId", "1"}, {"NoP", 0}, {"mNoP", 4}});
    Step();
    EXPECT_FALSE(IsShown("Canvas/Start"));
}

// Two entries share location 4 and area 0. Each gemFound takes the first of them that is not found
// yet, so a second message reaches the second entry.
TEST_F(RoomMessagesTest, GemsAreFoundOnceAndCollectOtherPlayersChoices) {
    auto& gems = GemImageMapper::gemPanelsToClose;
    gems.emplace_back(4, 0, &Object("Canvas/Gem"), 2);
    // An entry without a panel object: it can be marked as found, with nothing to hide.
    gems.emplace_back(4, 0, nullptr, 2);
    Receive({{"type", "updateChoices"}, {"locId", 4}, {"iaId", 0}, {"choice", "early"}}); // not found yet: ignored
    Receive({{"type", "gemFound"}, {"locId", 4}, {"iaId", 0}, {"gemId", 3}, {"activeText", 2}});
    // The flag is set inside Receive, so a further message in the same frame would already pass
    // this entry over; the panel itself is hidden in the next frame.
    EXPECT_TRUE(gems[0].found);
    EXPECT_FALSE(gems[1].found);
    EXPECT_TRUE(IsShown("Canvas/Gem"));
    Step();
    EXPECT_FALSE(IsShown("Canvas/Gem"));
    // Location and area are enough to find the entry; gemId and activeText may be left out.
    Receive({{"type", "gemFound"}, {"locId", 4}, {"iaId", 0}});
    EXPECT_TRUE(gems[1].found);
    // Neither this message nor the next has an entry to take: both entries at (4, 0) are found by
    // now, and location 9 is not listed.
    Receive({{"type", "gemFound"}, {"locId", 4}, {"iaId", 0}});
    Receive({{"type", "gemFound"}, {"locId", 9}, {"iaId", 0}});
    Receive({{"type", "updateChoices"}, {"locId", 4}, {"iaId", 0}, {"choice", "correct_a"}});
    Step();
    // The choice goes to the first found entry alone, and "early" is not made up for later.
    EXPECT_EQ(gems[0].otherPlayerChoices, std::vector<std::string>{"correct_a"});
    EXPECT_TRUE(gems[1].otherPlayerChoices.empty());
    EXPECT_TRUE(Logged("Choice: correct_a"));
}

TEST_F(RoomMessagesTest, EndOfGameAndRoomGoneMessages) {
    Receive({{"type", "gameFinishedFailure"}});
    EXPECT_TRUE(ModCodeHolder::playersFinished);
    EXPECT_FALSE(ModCodeHolder::playersWin);
    Receive({{"type", "gameFinishedSuccess"}});
    EXPECT_TRUE(ModCodeHolder::playersWin);
    Receive({{"type", "roomClosed"}});
    Receive({{"type", "hostLeftRoomDeleted"}, {"roomId", "5"}});
    // Set just before hostLeft with the same room id, so that a handler which cleared the id would
    // show up in the check below.
    ModCodeHolder::modCode = "5";
    Receive({{"type", "hostLeft"}, {"roomId", "5"}});
    EXPECT_EQ(ModCodeHolder::modCode, "5"); // the pupils' statements keep naming the room after the teacher left
    Step();
    for (const char* shown : {"Canvas/Witch", "Canvas/ClosedUI", "Canvas/ClosedGame", "Canvas/Deleted"})
        EXPECT_TRUE(IsShown(shown)) << shown;
    // Without a "message" field the line ends right after its prefix.
    ExpectErrorLine("Server error: ");
    Receive({{"type", "error"}});
    EXPECT_TRUE(Logged("Server error: "));
}

// Both messages write the same status text, so the last one has to win. Run in reverse order, the
// queue would leave "Room not found" on screen.
TEST_F(RoomMessagesTest, TwoMessagesInOneFrameTakeEffectInArrivalOrder) {
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 0);
    Receive({{"type", "roomNotFound"}});
    Receive({{"type", "roomJoined"}, {"roomId", "8"}, {"NoP", 1}, {"mNoP", 2}});
    Step();
    EXPECT_EQ(TextOf("Canvas/StudentText"), "Room joined. Number of Players: 1/2");
}

} // namespace

namespace {

// A refusal of the server reaches the user's screen in the user's language, in the view's status line; an error
// without a known reason stays a log line.
TEST_F(RoomMessagesTest, ARefusalIsShownInTheUsersLanguage) {
    // The server sends a short reason and the client picks the words for it by locale, so the same
    // refusal reads differently on each device.
    struct Row {
        int locale;
        const char* reason;
        const char* shown;
    };
    const Row rows[] = {
        {0, "roomLimit", "Room limit reached"},
        {1, "scan", "Te veel onbekende kamercodes, probeer het later opnieuw"},
        {2, "rate", "ΠΑΡΑ ΠΟΛΛΑ ΜΗΝΥΜΑΤΑ, ΠΕΡΙΜΕΝΕΤΕ ΛΙΓΟ"},
        {3, "serverFull", "Il server e pieno, riprova piu tardi"},
        {0, "moduleTooLarge", "The module is too large for the server"},
        {0, "busy", "The server is busy, try again later"},
        {1, "notHost", "Alleen de leraar kan dit doen"},
    };
    // The server's own message still goes to the log; this one expectation stands for all rows
    // below.
    ExpectErrorLine("Server error: refused");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, row.locale);
        Receive({{"type", "error"}, {"message", "refused"}, {"reason", row.reason}});
        Step();
        // Both views get the text, since a refusal can concern a teacher as well as a pupil.
        EXPECT_EQ(TextOf("Canvas/TeacherText"), row.shown);
        EXPECT_EQ(TextOf("Canvas/StudentText"), row.shown);
    }
    Receive({{"type", "roomExists"}}); // another text first, which an unknown refusal must leave
    Step();
    const std::string before = TextOf("Canvas/TeacherText");
    // Two cases follow: no reason at all and a reason that the client does not know. Both are
    // logged and leave the status line alone.
    ExpectErrorLine("Server error: malformed message");
    Receive({{"type", "error"}, {"message", "malformed message"}});
    Receive({{"type", "error"}, {"message", "malformed message"}, {"reason", "somethingNew"}});
    Step();
    EXPECT_EQ(TextOf("Canvas/TeacherText"), before);
}

} // namespace
