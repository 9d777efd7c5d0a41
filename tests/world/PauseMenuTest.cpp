/*
 * Opens, resumes from and restarts through the pause panel, checking the animations, the controls
 * hidden behind it and the statements recorded. Open brings up the shared scene with an empty log,
 * and Pause then taps the option button and waits until the panel has risen. Pause has to finish
 * before a button on the panel is tapped, since the input lock is held until then. As pausing
 * records a statement itself, the one for resuming or restarting is the second.
 */
#include "tests/world/StoryWorldScene.h"
#include "tests/world/WorldTest.h"

namespace {

class PauseMenuTest : public WorldTest {
protected:
    void Open() {
        ASSERT_TRUE(LoadSceneText(STORY_WORLD_SCENE, "StoryScene"));
        Advance(1.0);
        ClearLog();
    }
    void Pause() {
        Tap("Canvas/OptionButton");
        // Up and Appear both last 0.5, so 0.52 ends them and frees the lock for the next tap.
        Advance(0.52);
    }
};

TEST_F(PauseMenuTest, OpeningHoldsTheLockUntilThePanelHasRisen) {
    Open();
    // The scene text leaves this panel active, so it has been hidden while the scene opened.
    EXPECT_FALSE(IsShown("Canvas/OptionPanel"));
    Tap("Canvas/OptionButton");
    EXPECT_TRUE(IsShown("Canvas/OptionPanel"));
    EXPECT_TRUE(IsShown("Canvas/Blur"));
    // The back button is listed in UIpanels and goes at once, while the option button below stays
    // until the wait ends.
    EXPECT_FALSE(IsShown("Canvas/Back"));
    EXPECT_EQ(StateOf("Canvas/OptionPanel"), "Up");
    EXPECT_EQ(StateOf("Canvas/Blur"), "Appear");
    EXPECT_TRUE(Logged("Waiting for animation, duration: 0.5"));
    EXPECT_TRUE(InputLock::IsSomethingActive);
    EXPECT_TRUE(IsShown("Canvas/OptionButton"));
    Advance(0.52);
    EXPECT_TRUE(Logged("Wait completed"));
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_FALSE(IsShown("Canvas/OptionButton"));
    ASSERT_EQ(Statements().size(), 1u);
    EXPECT_EQ(Verb(Statements()[0]), "Paused");
    EXPECT_EQ(Extension(Statements()[0], "scene"), nlohmann::json::parse(R"({"id":0, "name":{"en-us":"Hall"}})"));
}

TEST_F(PauseMenuTest, ResumeLowersThePanelAndShowsTheControls) {
    Open();
    Pause();
    Tap("Canvas/OptionPanel/Resume");
    EXPECT_EQ(StateOf("Canvas/OptionPanel"), "Down");
    // The spelling must match the state name in the scene text.
    EXPECT_EQ(StateOf("Canvas/Blur"), "Dissappear");
    Advance(0.32);
    EXPECT_FALSE(IsShown("Canvas/OptionPanel"));
    EXPECT_FALSE(IsShown("Canvas/Blur"));
    EXPECT_TRUE(IsShown("Canvas/OptionButton"));
    EXPECT_TRUE(IsShown("Canvas/Back"));
    // Resuming leaves the speech bubbles hidden; restarting is what shows them.
    EXPECT_FALSE(IsShown("Canvas/Bubbles/Teacher"));
    ASSERT_EQ(Statements().size(), 2u);
    EXPECT_EQ(Verb(Statements()[1]), "Resumed");
}

TEST_F(PauseMenuTest, RestartResetsTheEpisodeAfterRecordingTheOldLevel) {
    struct Row {
        const char* name;
        bool episodeStored;
        int episode;
    };
    // With no episode stored, episode 1 is used, so the second row prepares and expects the keys
    // of that episode.
    for (const Row& row : {Row{"episode 2 stored", true, 2}, Row{"no episode stored", false, 1}}) {
        SCOPED_TRACE(row.name);
        if (row.episodeStored)
            prefs().SetInt(PreferenceKeys::CurrentEpisodeKey(USER), row.episode);
        prefs().SetInt(PreferenceKeys::StateOfEpisode(row.episode, USER), 2);
        prefs().SetInt(PreferenceKeys::ScenarioLevel(row.episode, USER), 4);
        // Loads the scene anew for each row and empties the log, which keeps the count at two
        // statements.
        Open();
        Pause();
        Tap("Canvas/OptionPanel/Restart");
        EXPECT_TRUE(Logged("current episode : " + std::to_string(row.episode)));
        EXPECT_TRUE(Logged("state of episode : 0"));
        EXPECT_EQ(prefs().GetInt(PreferenceKeys::StateOfEpisode(row.episode, USER), -1), 0);
        EXPECT_EQ(prefs().GetInt(PreferenceKeys::ScenarioLevel(row.episode, USER), -1), 1);
        auto statements = Statements();
        ASSERT_EQ(statements.size(), 2u);
        EXPECT_EQ(Verb(statements[1]), "Restarted");
        // The stored level is already 1 here, yet the statement says 4: it must be recorded before
        // the keys are reset.
        EXPECT_EQ(Extension(statements[1], "level"), 4);
        Advance(0.32);
        EXPECT_TRUE(IsShown("Canvas/Bubbles/Teacher"));
        EXPECT_TRUE(IsShown("Canvas/Bubbles/Board"));
        EXPECT_FALSE(IsShown("Canvas/OptionPanel"));
        // The next statement with the episode context reports the new level.
        Pause();
        EXPECT_EQ(Extension(Statements().back(), "level"), 1);
        // Without this the second row would still find episode 2 stored and never reach the
        // fallback.
        prefs().DeleteKey(PreferenceKeys::CurrentEpisodeKey(USER));
    }
}

} // namespace
