/*
 * Follows gems through a room scene: panels are bound to the module's gems, a tap is reported to
 * the room, and the question opens once the room says the gem was found. A tap only sends
 * "foundGem"; an incoming "gemFound" marks the record in the static gemPanelsToClose as found and
 * a later frame opens its question and marks it used. An open dialogue or a held input lock delays
 * that step, and the end of the time prevents it. Other players' choices are stored on the same
 * record and shown in bubbles while its question is on screen. Messages go straight into the
 * disabled WebSocketController.
 */
#include "play/GemImageMapper.h"

#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "rooms/MainThreadDispatcher.h"
#include "rooms/ModuleRecords.h"
#include "rooms/WebSocketController.h"
#include "tests/play/PlayTest.h"

#include <string>

namespace {

// Schoolyard (4): gem 1 (topic 0) in gem area 0, none in area 1. Library (7): gem 0 (topic 1) in gem area 0.
const char* MODULE = R"json([
 {"location": {"id": 4, "name": "Schoolyard", "gemInteractibleAreas": [
   {"gemInteractibleArea": {"id": 0, "gem": {"id": 1, "name": "Blue", "gemTopic": {"id": 0}}}},
   {"gemInteractibleArea": {"id": 1, "gem": "none"}}]}},
 {"location": {"id": 7, "name": "Library", "gemInteractibleAreas": [
   {"gemInteractibleArea": {"id": 0, "gem": {"id": 0, "name": "Red", "gemTopic": {"id": 1}}}}]}}
])json";

// Panels 0 and 3 share location 4, gem area 0; panel 1 is the empty area. Panel 2 carries its own stories.
const int PANEL_IDS[][2] = {{4, 0}, {4, 1}, {7, 0}, {4, 0}};
// Must equal the number of rows in PANEL_IDS, which Components() reads by panel number.
constexpr int PANELS = 4;

// Objects(), Components() and Bindings() all take the panel's path from here, so that they name
// the same object.
std::string Panel(int n) {
    return "Room/G" + std::to_string(n);
}
// Picture(2, 0) gives "Room/G2/Gem0"; the last number is the gem id and the position in the
// panel's picture list.
std::string Picture(int n, int gem) {
    return Panel(n) + "/Gem" + std::to_string(gem);
}

// With `roomAwake` false the room starts hidden, as the game view does until the game starts.
std::string Objects(bool roomAwake) {
    // The mapper sits on "Room", so while that object is inactive the panels are not bound and
    // there are no records.
    std::string text = std::string(roomAwake ? R"(, {"path": "Room"})" : R"(, {"path": "Room", "active": false})") +
                       R"(, {"path": "Net"}, {"path": "Dispatcher"},
      {"path": "Room/Bubble0"}, {"path": "Room/Bubble0/Text", "text": {}},
      {"path": "Room/Bubble1"}, {"path": "Room/Bubble1/Text", "text": {}})";
    for (int n = 0; n < PANELS; ++n) {
        text += R"(, {"path": ")" + Panel(n) + R"(", "button": {}})";
        // Two pictures for each panel, for gem ids 0 and 1. They start inactive, so an active one
        // was switched on by the binding.
        for (int g = 0; g < 2; ++g)
            text += R"(, {"path": ")" + Picture(n, g) + R"(", "active": false})";
    }
    return text;
}

// A panel is a positional list: location id, gem area id, panel path, picture paths. Panel 2
// becomes [7, 0, "Room/G2", ["Room/G2/Gem0", "Room/G2/Gem1"]].
std::string Components() {
    std::string panels;
    for (int n = 0; n < PANELS; ++n)
        panels += std::string(n ? ", " : "") + "[" + std::to_string(PANEL_IDS[n][0]) + ", " +
                  std::to_string(PANEL_IDS[n][1]) + R"(, ")" + Panel(n) + R"(", [")" + Picture(n, 0) + R"(", ")" +
                  Picture(n, 1) + R"("]])";
    // choiceBubbles and choiceTexts run in parallel: entry i of one belongs to entry i of the
    // other. Two entries mean that at most two choices of other players can be shown.
    return R"(, {"object": "Room", "type": "GemImageMapper", "fields": {"gemInteractiblePanels": [)" + panels +
           R"(], "choiceBubbles": ["Room/Bubble0", "Room/Bubble1"],
              "choiceTexts": ["Room/Bubble0/Text", "Room/Bubble1/Text"]}},
           {"object": "Dispatcher", "type": "MainThreadDispatcher"},
           {"object": "Net", "type": "WebSocketController"})";
}

// The click is bound to FoundGemForWS, so a tap reports the gem and does not open a story. The
// argument is the panel's index in gemInteractiblePanels.
std::string Bindings() {
    std::string text;
    for (int n = 0; n < PANELS; ++n)
        text += R"(, {"object": ")" + Panel(n) +
                R"(", "event": "click", "target": "Room", "component": "GemImageMapper",)"
                R"( "operation": "FoundGemForWS", "argument": )" +
                std::to_string(n) + "}";
    return text;
}

// A question story announcing its topic, with three choices.
platform::StoryAsset Question(int topic, const std::string& language) {
    // Question(1, "du") has the line "Question 1 du" with the tag "text_id: 1". The tag sets the
    // manager's text_id, by which the mapper finds the record whose choices belong beside the
    // question.
    return platform::StoryAsset{"script", R"({"lines": [{"text": "Question )" + std::to_string(topic) + " " + language +
                                              R"(", "tags": ["text_id: )" + std::to_string(topic) +
                                              R"("], "choices": [{"text": "a"}, {"text": "b"}, {"text": "c"}]}]})"};
}

class GemImageMapperTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The queue is static, so actions left by an earlier test would otherwise run in this
        // one's frames.
        MainThreadDispatcher::ExecutionQueue.clear();
    }
    void TearDown() override {
        PlayTest::TearDown();
        // Cleared after the base class has finished, so that anything queued during its tear-down
        // goes too.
        MainThreadDispatcher::ExecutionQueue.clear();
    }
    // Module and room code are set before the scene is loaded, the stories before the first frame.
    // With roomAwake false the final Step() binds nothing; the test has to activate "Room" itself.
    void LoadRoom(const char* module = MODULE, bool roomAwake = true) {
        ModCodeHolder::modJson = modulerecords::ReadContent(module);
        ModCodeHolder::modCode = "4321";
        std::string scene = SceneText(Components(), Objects(roomAwake));
        // The bindings are put before the last closing bracket, so their list has to be the last
        // array of the scene text.
        scene.insert(scene.rfind(']'), Bindings());
        ASSERT_TRUE(LoadSceneText(scene, "MultiplayerScene"));
        Find<WebSocketController>()->enabled = false; // the messages are handed over directly: it never connects
        mapper = Find<GemImageMapper>();
        ASSERT_NE(mapper, nullptr);
        // The topic id is the index into these lists; two rounds give stories to topics 0 and 1
        // only.
        for (int topic = 0; topic < 2; ++topic) {
            mapper->en_inks.push_back(Question(topic, "en"));
            mapper->du_inks.push_back(Question(topic, "du"));
            mapper->el_inks.push_back(Question(topic, "el"));
            mapper->it_inks.push_back(Question(topic, "it"));
        }
        // Panel 2 alone has stories of its own. Only CallDialogueManager uses them: a found gem
        // opens its question from the mapper's language lists, so for this panel it says "Question
        // 1 en" and not "own 1".
        mapper->gemInteractiblePanels[2].en_inks = {Says("own 0"), Says("own 1")};
        Step();
    }
    // Passes the message through the controller's own handler. Marking a record happens within
    // this call; opening the question takes a frame.
    void Receive(const nlohmann::json& message) { Find<WebSocketController>()->HandleWebSocketMessage(message.dump()); }
    // A gem is named by location and gem area, not by gem id. If two panels share these ids, one
    // report marks only the first record.
    void Found(int loc, int ia) { Receive({{"type", "gemFound"}, {"locId", loc}, {"iaId", ia}}); }
    // The choice reaches a record only if its gem has been found; otherwise it is dropped. Call
    // Found() first.
    void OtherChoice(int loc, int ia, const std::string& choice) {
        Receive({{"type", "updateChoices"}, {"locId", loc}, {"iaId", ia}, {"choice", choice}});
    }
    // The choices become active only after some frames, so checks on the bubbles have to wait for
    // them.
    void WaitForChoices() {
        EXPECT_TRUE(StepUntil([this] { return manager().choicesAreActive; }, 5)) << "no choices came up";
    }
    // The records follow the module's order and then the panel number: with MODULE, index 0 is
    // panel 0, index 1 is panel 3 and index 2 is panel 2.
    std::vector<GemPanelToClose>& gems() { return GemImageMapper::gemPanelsToClose; }
    GemImageMapper* mapper = nullptr;
};

TEST_F(GemImageMapperTest, BindingShowsTheGemsAndMakesOneRecordPerBoundPanel) {
    GemImageMapper::gemPanelsToClose.emplace_back(1, 1, nullptr, 1); // left from the scene before
    LoadRoom();
    const bool shown[] = {true, false, true, true};
    // The gem id whose picture shows. -1 equals no g, so panel 1 must show no picture.
    const int picture[] = {1, -1, 0, 1};
    for (int n = 0; n < PANELS; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(IsShown(Panel(n)), shown[n]);
        for (int g = 0; g < 2; ++g)
            EXPECT_EQ(Object(Picture(n, g)).activeSelf(), g == picture[n]) << g;
    }
    EXPECT_FALSE(IsShown("Room/Bubble0"));
    EXPECT_EQ(TextOf("Room/Bubble1/Text"), "");
    // Four panels give three records, as panel 1 lies on the area without a gem. The record added
    // before the load must be gone, or there would be four.
    ASSERT_EQ(gems().size(), 3u);
    struct Expected {
        int loc, ia, textId;
        std::string panel;
    };
    // Location 4 comes first in the module, so panels 0 and 3 stand before panel 2, although 2 is
    // the lower number.
    const Expected expected[] = {{4, 0, 0, Panel(0)}, {4, 0, 0, Panel(3)}, {7, 0, 1, Panel(2)}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gems()[i].locationId, expected[i].loc);
        EXPECT_EQ(gems()[i].gemInteractibleAreaId, expected[i].ia);
        EXPECT_EQ(gems()[i].textId, expected[i].textId);
        // Compares addresses: the record must point to the panel object of the scene itself.
        EXPECT_EQ(gems()[i].gemInteractiblePanel, &Object(expected[i].panel));
        EXPECT_FALSE(gems()[i].found || gems()[i].used || gems()[i].correct);
    }
    EXPECT_EQ(mapper->gemInteractiblePanels[2].activeText, 1);
    for (const char* line : {"2) Location: Library Gem Interactible Area: 0",
                             "3) Gem Interactible Panel: locationId: 4, gemInteractibleAreaId: 1",
                             "4) Gem Interactible Panel Location ID: 7 = Location ID: 7",
                             "5) Gem Interactible Panel Area ID: 1 = Gem Interactible Area ID: 1", "6) Gem ID: 1",
                             "7) Gem that should activate: Red", "8) Active ink file should be: 1"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(GemImageMapperTest, TapReportsTheGemAndRecordsInteractedWithoutMarkingIt) {
    LoadRoom();
    Tap(Panel(2));
    EXPECT_FALSE(InputLock::IsSomethingActive);
    ASSERT_EQ(Find<WebSocketController>()->sentMessages().size(), 1u);
    // activeText is the topic id, here 1, and not the gem id, which is 0. roomId is text here,
    // while the statement below carries the room as a number.
    EXPECT_EQ(nlohmann::json::parse(Find<WebSocketController>()->sentMessages()[0]),
              nlohmann::json::parse(R"({"type":"foundGem","roomId":"4321","locId":7,"iaId":0,"activeText":1})"));
    EXPECT_TRUE(Logged("FoundGemForWS) Gem iaID: 0 = Gem locID: 7"));
    auto statements = ParsedStatements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(Verb(statements[0]), "Interacted");
    EXPECT_EQ(statements[0]["object"]["id"], std::string(BASE) + "gem");
    EXPECT_EQ(Extension(statements[0], "multiplayer_gem_topic_id"), nlohmann::json::parse(R"({"id":1})"));
    EXPECT_EQ(Extension(statements[0], "room_id"), nlohmann::json::parse(R"({"id":4321})"));
    // The tap leaves the record alone; only the room's "gemFound" marks it. The frame that follows
    // would open the question if the tap had marked it.
    EXPECT_FALSE(gems()[2].found);
    Step();
    EXPECT_FALSE(manager().dialogIsPlaying);
    // A tap while something holds the lock does nothing.
    InputLock::IsSomethingActive = true;
    Tap(Panel(0));
    EXPECT_EQ(Find<WebSocketController>()->sentMessages().size(), 1u);
}

TEST_F(GemImageMapperTest, FoundGemsOpenOneAfterTheOther) {
    LoadRoom();
    // Reported in the opposite order to the list, so that the checks can tell list order from
    // order of arrival.
    Found(7, 0);
    Found(4, 0);
    EXPECT_TRUE(gems()[2].found && gems()[0].found);
    EXPECT_FALSE(gems()[1].found); // the same ids: one report marks only the first
    Step();
    // A found gem's panel is hidden at once, even while its question still waits behind another.
    EXPECT_FALSE(IsShown(Panel(2)));
    EXPECT_TRUE(gems()[0].used); // first in list order
    EXPECT_FALSE(gems()[2].used);
    EXPECT_TRUE(Logged("Dialogue Panel is called in the update"));
    EXPECT_EQ(TypedLine(), "Question 0 en");
    // The script has a single line, so choosing ends it; only then can the next found gem open.
    Tap("Canvas/TextChoices/Choice0");
    EXPECT_TRUE(StepUntil([this] { return gems()[2].used; }, 5));
    EXPECT_EQ(TypedLine(), "Question 1 en");
    EXPECT_FALSE(gems()[1].used);
}

TEST_F(GemImageMapperTest, GemsReportedBeforeThePanelsAreBoundAreMarkedWhenTheyAre) {
    LoadRoom(MODULE, false);
    Found(4, 0); // in the same frame as "gameStarted": the game view has not woken yet
    Found(9, 9); // a gem the module does not have
    OtherChoice(4, 0, "correct_B");
    EXPECT_TRUE(gems().empty());
    EXPECT_TRUE(Logged("Gem report kept until the gem panels are bound"));
    // Activating the room lets the mapper bind its panels, and the kept reports are then applied
    // to the new records.
    Object("Room").SetActive(true);
    Step();
    ASSERT_EQ(gems().size(), 3u);
    // A kept report follows the same rule as a direct one: of two records with the same ids only
    // the first is marked, so panel 3 stays visible.
    EXPECT_TRUE(gems()[0].found);
    EXPECT_FALSE(gems()[1].found);
    EXPECT_FALSE(IsShown(Panel(0)));
    EXPECT_TRUE(IsShown(Panel(3)));
    EXPECT_EQ(gems()[0].otherPlayerChoices, std::vector<std::string>{"correct_B"});
    EXPECT_TRUE(gems()[1].otherPlayerChoices.empty());
    // The report for (9, 9) matches no record even now and is dropped rather than kept for later.
    EXPECT_TRUE(GemImageMapper::earlyGemReports.empty());
    EXPECT_EQ(TypedLine(), "Question 0 en");
    // Once bound, a report the records do not have is not kept.
    Found(9, 9);
    EXPECT_TRUE(GemImageMapper::earlyGemReports.empty());
}

TEST_F(GemImageMapperTest, AFoundGemWaitsForTheOpenDialogueAndTheLock) {
    LoadRoom();
    Open(Says("someone talks"));
    Found(7, 0);
    Advance(1.0);
    // The gem stays found but unused, which is what lets a later frame open it.
    EXPECT_FALSE(gems()[2].used);
    CloseDialogue();
    InputLock::IsSomethingActive = true;
    // With the dialogue closed the lock alone must still hold the question back.
    Step();
    EXPECT_FALSE(gems()[2].used);
    InputLock::IsSomethingActive = false;
    EXPECT_EQ(TypedLine(), "Question 1 en");
    EXPECT_TRUE(gems()[2].used);
}

TEST_F(GemImageMapperTest, QuestionStoryFollowsTheLocale) {
    // Locale 5 has no list of its own and falls back to English.
    for (auto [locale, line] : {std::pair{1, "Question 1 du"}, std::pair{2, "Question 1 el"},
                                std::pair{3, "Question 1 it"}, std::pair{5, "Question 1 en"}}) {
        SCOPED_TRACE(locale);
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, locale);
        // The question of the round before is still open. These flags are static and would keep
        // the next question from opening.
        InputLock::IsSomethingActive = false;
        ModCodeHolder::isDialogueActive = false;
        LoadRoom();
        Found(7, 0);
        EXPECT_EQ(TypedLine(), line);
    }
}

TEST_F(GemImageMapperTest, OtherPlayersChoicesShowBesideTheQuestionsChoices) {
    LoadRoom();
    Found(4, 0);
    // Sent as a, c, b to show that the bubbles are filled in order of arrival, not sorted. The
    // third choice gets neither a bubble nor a log line.
    for (const char* choice : {"a", "c", "b"})
        OtherChoice(4, 0, choice); // three choices, two bubbles
    WaitForChoices();
    EXPECT_EQ(manager().text_id, 0);
    // Gives the mapper a frame in which it sees the active choices; the bubbles are checked only
    // after it.
    Step();
    EXPECT_TRUE(IsShown("Room/Bubble0"));
    EXPECT_TRUE(IsShown("Room/Bubble1"));
    EXPECT_EQ(TextOf("Room/Bubble0/Text"), "a");
    EXPECT_EQ(TextOf("Room/Bubble1/Text"), "c");
    EXPECT_TRUE(Logged("Choice of other player number 1: c"));
    EXPECT_FALSE(LoggedContaining("number 2"));
    // Shown bubbles keep their text.
    gems()[0].otherPlayerChoices[0] = "changed";
    Step();
    EXPECT_EQ(TextOf("Room/Bubble0/Text"), "a");
    // The choices leave the screen: every bubble goes in the same frame.
    Tap("Canvas/TextChoices/Choice1");
    Step();
    EXPECT_FALSE(manager().choicesAreActive);
    EXPECT_FALSE(IsShown("Room/Bubble0"));
    EXPECT_FALSE(IsShown("Room/Bubble1"));
}

// The choices stay active throughout, so here text_id alone decides whether a bubble shows.
TEST_F(GemImageMapperTest, NoBubblesWhileNoGemQuestionIsOnScreen) {
    LoadRoom();
    Found(4, 0);
    OtherChoice(4, 0, "a");
    OtherChoice(7, 0, "ignored"); // not found: the room handling drops it
    WaitForChoices();
    manager().text_id = 1000;
    Step();
    EXPECT_FALSE(IsShown("Room/Bubble0"));
    // Topic 1 belongs to record 2. Its only choice came before the gem was found and was dropped,
    // so there is nothing to show.
    manager().text_id = 1; // another gem's question, whose record holds no choices
    Step();
    EXPECT_FALSE(IsShown("Room/Bubble0"));
    manager().text_id = 0;
    Step();
    EXPECT_TRUE(IsShown("Room/Bubble0"));
}

// The report is still handled, marking the record and hiding the panel; only the opening of the
// question is left out.
TEST_F(GemImageMapperTest, AfterTheTimeIsOverAFoundGemIsHiddenButNotOpened) {
    LoadRoom();
    ModCodeHolder::timeIsOver = true;
    Found(7, 0);
    Advance(1.0);
    EXPECT_TRUE(gems()[2].found);
    EXPECT_FALSE(IsShown(Panel(2)));
    EXPECT_FALSE(gems()[2].used);
    EXPECT_FALSE(manager().dialogIsPlaying);
}

TEST_F(GemImageMapperTest, CallDialogueManagerOpensThePanelsOwnStoryAndReleasesTheLock) {
    LoadRoom();
    // Called directly, as no button is bound to it. Panel 2 has topic 1, so entry 1 of the panel's
    // own list opens.
    mapper->CallDialogueManager(2);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_TRUE(Logged("A) This should now call the ink asset: 1"));
    EXPECT_EQ(TypedLine(), "own 1");
    // Opening a story this way does not touch the record, which still counts as unopened.
    EXPECT_FALSE(gems()[2].used);
}

TEST_F(GemImageMapperTest, IdsOutsideTheScenesListsAreReported) {
    // Gem 4 has no picture; topic 9 has no question story.
    const char* bad = R"json([{"location": {"id": 4, "name": "Schoolyard", "gemInteractibleAreas": [
      {"gemInteractibleArea": {"id": 0, "gem": {"id": 4, "name": "Big", "gemTopic": {"id": 0}}}},
      {"gemInteractibleArea": {"id": 1, "gem": {"id": 0, "name": "Odd", "gemTopic": {"id": 9}}}}]}}])json";
    // Both errors come up while LoadRoom() binds the panels, so they are announced before it.
    ExpectErrorLine("gem id 4 has no picture");
    ExpectErrorLine("gem topic id 9 has no question story");
    LoadRoom(bad);
    // Panels 0 and 3 meet the gem without a picture, panel 1 the topic without a story, and panel
    // 2 a location this module lacks.
    for (int n = 0; n < PANELS; ++n)
        EXPECT_FALSE(IsShown(Panel(n))) << n;
    // A panel that could not be bound gets no record, so a later report for it would find nothing
    // to mark.
    EXPECT_TRUE(gems().empty());
    ExpectErrorLine("no gem interactible panel number -1");
    mapper->FoundGemForWS(-1);
    ExpectErrorLine("gem topic id 0 has no story on the panel");
    mapper->CallDialogueManager(0); // panel 0 has no stories of its own
    // Neither refused call leaves the lock held, so input is not blocked afterwards.
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_TRUE(Find<WebSocketController>()->sentMessages().empty());
}

} // namespace
