/*
 * Tests what happens on entering the start scene: which of two panels appears, and whether a new
 * session is counted for the stored player. The outcome depends on the stored name and on
 * GlobalVar::checkIfLogIn, which outlives a scene and tells the next entry whether to count. The
 * tests therefore set preferences and flag first, load the scene, and then read the panels, the
 * session key and the login time.
 */
#include "profile/PanelManager.h"

#include "platform/WallClock.h"
#include "profile/GlobalVar.h"
#include "tests/support/EngineTest.h"

namespace {

// The panels start the opposite way round from what a known player should see, so showing the
// starting panel takes a real switch of both.
const char* START_SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/StartingPanel", "active": false}, {"path": "Canvas/LoginPanel"},
              {"path": "Manager"}],
  "components": [{"object": "Manager", "type": "PanelManager",
                  "fields": {"startingPanel": "Canvas/StartingPanel", "loginPanel": "Canvas/LoginPanel"}}]})";

constexpr std::int64_t NOW = 1798033507; // 2026-12-23T13:45:07Z

} // namespace

class PanelManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These are static values that a previous test may have changed, so they are set again
        // before each test.
        GlobalVar::checkIfLogIn = true; // as when the app starts
        GlobalVar::loginTimestamp.clear();
        platform::SetUnixTimeSource([] { return NOW; });
    }
    void TearDown() override {
        platform::SetUnixTimeSource(nullptr);
        EngineTest::TearDown();
    }
    void EnterStartScene() { ASSERT_TRUE(LoadSceneText(START_SCENE, "UIScene")); }
};

TEST_F(PanelManagerTest, FirstLaunchShowsLoginAndCountsNoSession) {
    EnterStartScene();
    EXPECT_TRUE(IsShown("Canvas/LoginPanel"));
    EXPECT_FALSE(IsShown("Canvas/StartingPanel"));
    // "InvalidUser" is the name used while no player is stored. No session may be counted under
    // it.
    EXPECT_FALSE(prefs().HasKey("Session_InvalidUser"));
    EXPECT_FALSE(LoggedContaining("SESSION CHANGED"));
    EXPECT_EQ(GlobalVar::loginTimestamp, "");
    EXPECT_TRUE(GlobalVar::checkIfLogIn);
}

TEST_F(PanelManagerTest, StoredPlayerStartsANewSession) {
    prefs().SetString("Username", "mariaa");
    prefs().SetInt("Session_mariaa", 4);
    // A second player's count is there to show that the entry raises the count of the current
    // player alone.
    prefs().SetInt("Session_tom", 9);
    EnterStartScene();
    EXPECT_FALSE(IsShown("Canvas/LoginPanel"));
    EXPECT_TRUE(IsShown("Canvas/StartingPanel"));
    EXPECT_EQ(prefs().GetInt("Session_mariaa", 0), 5);
    EXPECT_EQ(prefs().GetInt("Session_tom", 0), 9);
    EXPECT_TRUE(Logged("SESSION CHANGED ===> PLAYER => mariaa ID => 5"));
    EXPECT_EQ(GlobalVar::loginTimestamp, "2026-12-23T13:45:07Z");
    EXPECT_TRUE(GlobalVar::checkIfLogIn);
}

// Back from the story world the session goes on; the entry after that counts one again.
TEST_F(PanelManagerTest, AnnouncedReturnKeepsTheSessionOnce) {
    prefs().SetString("Username", "mariaa");
    EnterStartScene();
    EXPECT_EQ(prefs().GetInt("Session_mariaa", 0), 1);
    // False makes the next entry continue the running session. That entry sets the flag back to
    // true, so it works once.
    GlobalVar::checkIfLogIn = false; // the end-of-episode path
    // The clock moves on ten minutes. A kept timestamp can now be told from a new one: 13:45:07
    // stays on the return, and 13:55:07 comes with the next counted entry.
    platform::SetUnixTimeSource([] { return NOW + 600; });
    EnterStartScene();
    EXPECT_EQ(prefs().GetInt("Session_mariaa", 0), 1);
    EXPECT_EQ(GlobalVar::loginTimestamp, "2026-12-23T13:45:07Z");
    EXPECT_TRUE(GlobalVar::checkIfLogIn);
    EXPECT_TRUE(IsShown("Canvas/StartingPanel"));
    EnterStartScene();
    EXPECT_EQ(prefs().GetInt("Session_mariaa", 0), 2);
    EXPECT_EQ(GlobalVar::loginTimestamp, "2026-12-23T13:55:07Z");
    // Exactly one line for each number: the return in between must not log a session change
    // either.
    EXPECT_EQ(CountLogged("SESSION CHANGED ===> PLAYER => mariaa ID => 1"), 1);
    EXPECT_EQ(CountLogged("SESSION CHANGED ===> PLAYER => mariaa ID => 2"), 1);
}

TEST_F(PanelManagerTest, MissingPanelIsReportedNotACrash) {
    prefs().SetString("Username", "mariaa");
    // The scene leaves out the "loginPanel" field. The error must name that field, while the other
    // panel is still shown and the session still counted.
    ExpectErrorLine("PanelManager: the panel is not set [loginPanel]");
    const char* scene = R"({"objects": [{"path": "Start"}, {"path": "Manager"}],
        "components": [{"object": "Manager", "type": "PanelManager", "fields": {"startingPanel": "Start"}}]})";
    ASSERT_TRUE(LoadSceneText(scene, "UIScene"));
    EXPECT_TRUE(IsShown("Start"));
    EXPECT_EQ(prefs().GetInt("Session_mariaa", 0), 1);
}
