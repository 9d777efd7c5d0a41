/*
 * Plays the story scene with taps and simulated time, and checks what moving through the areas
 * does to arrows, panels, labels, the input lock and the recorded statements. Each test starts
 * with Open, which loads the shared scene and empties the log, so the statements counted later
 * come from the test's own steps. Effects expected at once are checked before time advances, and
 * effects that wait for an animation after it. The amounts of time are chosen just past a state's
 * length in the scene text, or short of it to look at the middle of a run.
 */
#include "tests/world/StoryWorldScene.h"
#include "tests/world/WorldTest.h"
#include "world/ChangeClass.h"
#include "world/Movement.h"
#include "world/Return.h"

namespace {

class AreaNavigationTest : public WorldTest {
protected:
    void Open() {
        ASSERT_TRUE(LoadSceneText(STORY_WORLD_SCENE, "StoryScene"));
        Advance(1.0); // the opening curtain
        // Entering the scene records a statement of its own, which would otherwise upset the
        // counts in the tests.
        ClearLog();
    }
};

// The scene gives the Hall the starting position "left", so at first only the right arrow has
// somewhere to go.
TEST_F(AreaNavigationTest, HallArrowsFollowTheStartingPositionAndPan) {
    Open();
    EXPECT_FALSE(IsShown("Canvas/World/Hall/Left"));
    EXPECT_TRUE(IsShown("Canvas/World/Hall/Right"));
    Tap("Canvas/World/Hall/Right");
    EXPECT_TRUE(Logged("Go Right Button pressed"));
    EXPECT_EQ(StateOf("Canvas/World/Hall"), "GoRight");
    EXPECT_TRUE(IsShown("Canvas/World/Hall/Left"));
    EXPECT_FALSE(IsShown("Canvas/World/Hall/Right"));
    EXPECT_TRUE(InputLock::IsSomethingActive);
    // GoRight lasts 0.5, so 0.52 is just past the end of the pan, where the lock is released.
    Advance(0.52);
    EXPECT_FALSE(InputLock::IsSomethingActive);

    const auto statements = Statements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(Verb(statements[0]), "Interacted");
    EXPECT_EQ(ObjectId(statements[0]), std::string(BASE) + "scenario");
    // The id must be the number 0, although the scene text holds panelId as the string "0"; JSON
    // equality tells the two apart.
    EXPECT_EQ(Extension(statements[0], "scene"), nlohmann::json::parse(R"({"id":0, "name":{"en-us":"Hall"}})"));
    EXPECT_EQ(Extension(statements[0], "movement"), "right");
    EXPECT_EQ(Extension(statements[0], "scenario"), 1);
}

TEST_F(AreaNavigationTest, TapWhileAPanRunsDoesNothingAndRecordsNothing) {
    Open();
    Tap("Canvas/World/Hall/Right");
    Advance(0.2);
    // The left arrow is already shown while the pan runs, so it is the lock that stops this tap,
    // not a hidden button.
    Tap("Canvas/World/Hall/Left");
    Tap("Canvas/World/Hall/ToMain");
    Tap("Canvas/OptionButton");
    // The single statement belongs to the first tap, the one that started the pan.
    EXPECT_EQ(Statements().size(), 1u);
    EXPECT_FALSE(Logged("Go Left Button pressed"));
    EXPECT_FALSE(IsShown("Canvas/Fade"));
    EXPECT_FALSE(IsShown("Canvas/OptionPanel"));
}

TEST_F(AreaNavigationTest, PassageRecordsFirstAndSwitchesPanelsAfterTheFade) {
    Open();
    Tap("Canvas/World/Hall/Right"); // the Hall panned right: the passage must still end with the left arrow shown
    Advance(0.6);
    // Drops the statement of the pan, so the passage's own is the only one left to count.
    ClearLog();
    Tap("Canvas/World/Hall/ToMain");
    EXPECT_TRUE(IsShown("Canvas/Fade"));
    EXPECT_EQ(StateOf("Canvas/Fade"), "ClosePanel");
    ASSERT_EQ(Statements().size(), 1u);
    const auto statement = Statements()[0];
    EXPECT_EQ(Extension(statement, "initial_scene"), nlohmann::json::parse(R"({"id":0, "name":{"en-us":"Hall"}})"));
    EXPECT_EQ(Extension(statement, "new_scene"), nlohmann::json::parse(R"({"id":1, "name":{"en-us":"Main Class"}})"));
    const auto lines = LogLines();
    std::vector<std::string> order;
    for (const auto& line : lines)
        if (line.message == "Changing Panel" || line.message == "Panel Changed!!")
            order.push_back(line.message);
    // Both messages are logged before any time passes, so the second one does not mark the visible
    // switch; that is checked below.
    EXPECT_EQ(order, (std::vector<std::string>{"Changing Panel", "Panel Changed!!"}));
    Advance(0.3);
    EXPECT_TRUE(IsShown("Canvas/World/Hall"));
    EXPECT_FALSE(IsShown("Canvas/World/Main"));
    // 0.3 + 0.12 = 0.42, just past the 0.4 of the fade, while the check at 0.3 still finds the old
    // panel.
    Advance(0.12);
    EXPECT_FALSE(IsShown("Canvas/World/Hall"));
    EXPECT_TRUE(IsShown("Canvas/World/Main"));
    EXPECT_FALSE(IsShown("Canvas/Fade"));
    // The Hall is inactive by now, so the arrows' own flags are read; they decide what it shows
    // when it is opened again.
    EXPECT_TRUE(Object("Canvas/World/Hall/Left").activeSelf());
    EXPECT_FALSE(Object("Canvas/World/Hall/Right").activeSelf());
    EXPECT_FALSE(InputLock::IsSomethingActive);
}

TEST_F(AreaNavigationTest, RoomVariantsCarryTheRoomInsteadOfTheEpisode) {
    Open();
    ModCodeHolder::modCode = "482913";
    // Called directly because the scene binds no button to the room variants.
    Find<Movement>()->GoLeftMulti();
    Advance(0.6);
    Find<ChangeClass>()->PanelChangeMulti();
    const auto statements = Statements();
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(Extension(statements[0], "movement"), "left");
    // The code is held as text but must be recorded as a JSON number.
    EXPECT_EQ(Extension(statements[0], "room_id"), nlohmann::json::parse(R"({"id":482913})"));
    // Extension gives a null value for an absent key, so this proves the episode number was left
    // out.
    EXPECT_TRUE(Extension(statements[0], "scenario").is_null());
    EXPECT_EQ(Extension(statements[1], "room_id"), nlohmann::json::parse(R"({"id":482913})"));
    EXPECT_TRUE(Extension(statements[1], "level").is_null());
}

// Matching is case-sensitive and an unknown word falls back to the Hall: "main" shows Main, but
// "Main" shows Hall.
TEST_F(AreaNavigationTest, AreaLabelFollowsTheWordExactly) {
    Open();
    struct Row {
        const char* word;
        const char* shown;
    };
    const Row rows[] = {{"main", "Main"}, {"math", "Math"}, {"computer", "Computer"},
                        {"hall", "Hall"}, {"Hall", "Hall"}, {"Main", "Hall"},
                        {"", "Hall"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        Find<Return>()->ChangeArea(row.word);
        // All four labels are checked for each word, so the label left by the previous row must
        // also have been hidden.
        for (const char* label : {"Hall", "Main", "Math", "Computer"})
            EXPECT_EQ(IsShown(std::string("Canvas/Labels/") + label), std::string(label) == row.shown) << label;
    }
}

TEST_F(AreaNavigationTest, LeavingRecordsAbandonedEvenWhileLockedThenLoadsTheStartScene) {
    Open();
    // Two area panels shown at once: the Hall is the current area.
    Object("Canvas/World/Main").SetActive(true);
    // Set by hand, with no animation running: unlike the arrows and the option button, the way
    // back must work under the lock.
    InputLock::IsSomethingActive = true;
    Tap("Canvas/Back");
    ASSERT_EQ(Statements().size(), 1u);
    EXPECT_EQ(Verb(Statements()[0]), "Abandoned");
    EXPECT_EQ(Extension(Statements()[0], "scene"), nlohmann::json::parse(R"({"id":0, "name":{"en-us":"Hall"}})"));
    EXPECT_TRUE(IsShown("Canvas/Curtain"));
    Advance(0.62);
    EXPECT_EQ(engine().sceneName(), "UIScene");
    // SetUp starts every test with this flag true, so false here means that leaving has cleared
    // it.
    EXPECT_FALSE(GlobalVar::checkIfLogIn);
}

} // namespace
