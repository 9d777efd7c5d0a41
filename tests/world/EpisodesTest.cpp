/*
 * Follows an episode from the button that chooses it to the statement recorded when the story
 * scene opens. Two small scenes keep these halves apart: MENU has an episode button with its
 * curtain, STORY only what entering needs. The halves meet in the stored preferences, where the
 * current episode, its state and its level are kept per player. Each test therefore prepares those
 * keys before loading a scene, and reads them or the log afterwards.
 */
#include "tests/world/WorldTest.h"

namespace {

// The 0.6 of ClosePanel is the delay that the checks at 0.5 and 0.62 are placed around.
constexpr const char* MENU = R"json({
  "objects": [
    {"path": "XAPI"},
    {"path": "Canvas"},
    {"path": "Canvas/Episode2", "button": {}},
    {"path": "Canvas/Curtain", "active": false, "animator": {"states": {"default": 0, "ClosePanel": 0.6}}}
  ],
  "components": [
    {"object": "XAPI", "type": "XAPIManager"},
    {"object": "Canvas/Episode2", "type": "StoryButtons", "fields": {
      "level": 2, "myButton": "Canvas/Episode2", "scenePanel": "Canvas/Curtain", "sceneAnimator": "Canvas/Curtain"}}
  ],
  "bindings": [
    {"object": "Canvas/Episode2", "event": "click", "target": "Canvas/Episode2", "component": "StoryButtons", "operation": "OpenScene"}
  ]
})json";

constexpr const char* STORY = R"json({
  "objects": [{"path": "XAPI"}, {"path": "Canvas"}],
  "components": [{"object": "XAPI", "type": "XAPIManager"}, {"object": "Canvas", "type": "SceneEntering"}]
})json";

using EpisodesTest = WorldTest;

TEST_F(EpisodesTest, EpisodeIsStoredOnlyAfterTheCurtainThenTheStorySceneLoads) {
    // Values that differ from a fresh start, so that a reset on choosing the episode would show up
    // at the end.
    prefs().SetInt(PreferenceKeys::StateOfEpisode(2, USER), 1);
    prefs().SetInt(PreferenceKeys::ScenarioLevel(2, USER), 3);
    ASSERT_TRUE(LoadSceneText(MENU, "UIScene"));
    Step();
    Tap("Canvas/Episode2");
    EXPECT_TRUE(IsShown("Canvas/Curtain"));
    EXPECT_EQ(StateOf("Canvas/Curtain"), "ClosePanel");
    Advance(0.5);
    // Halfway down the curtain nothing may be stored yet; the key appears only once the curtain
    // has closed.
    EXPECT_FALSE(prefs().HasKey(PreferenceKeys::CurrentEpisodeKey(USER)));
    Advance(0.12);
    EXPECT_TRUE(Logged("This Btn is interactable"));
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::CurrentEpisodeKey(USER), -1), 2);
    EXPECT_EQ(engine().sceneName(), "StoryScene");
    // Choosing an episode resumes it where its keys stand.
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::StateOfEpisode(2, USER), -1), 1);
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::ScenarioLevel(2, USER), -1), 3);
}

TEST_F(EpisodesTest, WithoutAPlayerTheEpisodeGoesUnderInvalidUser) {
    // SetUp signs a player in, so the name has to be removed again to reach the fallback.
    prefs().DeleteKey(PreferenceKeys::USERNAME);
    ASSERT_TRUE(LoadSceneText(MENU, "UIScene"));
    Step();
    Tap("Canvas/Episode2");
    Advance(0.7);
    EXPECT_EQ(prefs().GetInt("CurrentEpisode_InvalidUser", -1), 2);
}

TEST_F(EpisodesTest, StorySceneRecordsLaunchedWithTheEpisodeOfThatMoment) {
    prefs().SetInt(PreferenceKeys::CurrentEpisodeKey(USER), 2);
    prefs().SetInt(PreferenceKeys::ScenarioLevel(2, USER), 3);
    ASSERT_TRUE(LoadSceneText(STORY, "StoryScene"));
    Step();
    // Changed after the statement was logged: it must still report 3, the level at the moment of
    // entering.
    prefs().SetInt(PreferenceKeys::ScenarioLevel(2, USER), 1);
    const auto statements = Statements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(Verb(statements[0]), "Launched");
    EXPECT_EQ(ObjectId(statements[0]), std::string(BASE) + "game");
    EXPECT_EQ(statements[0]["actor"]["name"], USER);
    // "scenario" carries the episode number and "level" the value of its ScenarioLevel key, so
    // here they are 2 and 3.
    EXPECT_EQ(Extension(statements[0], "scenario"), 2);
    EXPECT_EQ(Extension(statements[0], "level"), 3);
}

} // namespace
