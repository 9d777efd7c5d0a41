/*
 * Covers the start scene: the curtain that rises on opening, the switch between the main panel and
 * a sub-panel, and the two buttons that load the multiplayer scene. The tests share one scene
 * text, START, and each loads it afresh. Panel changes are visible right after the tap, whereas a
 * scene load takes effect only in the next Step. A preference carries the name of the panel to
 * open across that load.
 */
#include "tests/world/WorldTest.h"

namespace {

// Login, Register and Story start active so that hiding them can be observed. Play and Teach name
// the same operation and the same target scene; they differ in component type and argument.
constexpr const char* START = R"json({
  "objects": [
    {"path": "Canvas"},
    {"path": "Canvas/Curtain", "active": false, "animator": {"states": {"default": 0, "OpenPanel": 0.6}}},
    {"path": "Canvas/Main"},
    {"path": "Canvas/Main/Options", "button": {}},
    {"path": "Canvas/Main/Play", "button": {}},
    {"path": "Canvas/Main/Teach", "button": {}},
    {"path": "Canvas/OptionsPanel", "active": false},
    {"path": "Canvas/Login", "active": true},
    {"path": "Canvas/Register", "active": true},
    {"path": "Canvas/Story", "active": true},
    {"path": "Canvas/Back", "active": false, "button": {}}
  ],
  "components": [
    {"object": "Canvas", "type": "SceneChange", "fields": {"scenePanel": "Canvas/Curtain", "sceneAnimator": "Canvas/Curtain"}},
    {"object": "Canvas/Main/Options", "type": "MainButtons", "fields": {
      "openingPanel": "Canvas/OptionsPanel", "closingPanel1": "Canvas/Login", "closingPanel2": "Canvas/Register",
      "closingPanel3": "Canvas/Story", "mainPanel": "Canvas/Main", "backPanel": "Canvas/Back"}},
    {"object": "Canvas/Main/Play", "type": "MultiplayerSceneChange", "fields": {"sceneToLoad": "MultiplayerScene"}},
    {"object": "Canvas/Main/Teach", "type": "ChangeScene", "fields": {"sceneToLoad": "MultiplayerScene"}}
  ],
  "bindings": [
    {"object": "Canvas/Main/Options", "event": "click", "target": "Canvas/Main/Options", "component": "MainButtons", "operation": "changePanel"},
    {"object": "Canvas/Back", "event": "click", "target": "Canvas/Main/Options", "component": "MainButtons", "operation": "back"},
    {"object": "Canvas/Main/Play", "event": "click", "target": "Canvas/Main/Play", "component": "MultiplayerSceneChange", "operation": "LoadSceneAndOpenPanel", "argument": "Student"},
    {"object": "Canvas/Main/Teach", "event": "click", "target": "Canvas/Main/Teach", "component": "ChangeScene", "operation": "LoadSceneAndOpenPanel", "argument": "Teacher"}
  ]
})json";

using SceneSwitchingTest = WorldTest;

TEST_F(SceneSwitchingTest, CurtainRisesWhenTheSceneOpens) {
    ASSERT_TRUE(LoadSceneText(START, "UIScene"));
    Step();
    EXPECT_TRUE(IsShown("Canvas/Curtain"));
    EXPECT_EQ(StateOf("Canvas/Curtain"), "OpenPanel");
    Advance(0.5);
    EXPECT_TRUE(IsShown("Canvas/Curtain"));
    // The 0.5 before was short of the curtain's 0.6; this brings the total past it.
    Advance(0.12);
    EXPECT_FALSE(IsShown("Canvas/Curtain"));
}

TEST_F(SceneSwitchingTest, SubPanelAndBackLeaveTheClosingPanelsHidden) {
    ASSERT_TRUE(LoadSceneText(START, "UIScene"));
    Step();
    Tap("Canvas/Main/Options");
    EXPECT_TRUE(IsShown("Canvas/OptionsPanel"));
    EXPECT_TRUE(IsShown("Canvas/Back"));
    EXPECT_FALSE(IsShown("Canvas/Main"));
    // The back button is bound to the component on the Options button, which lies under the main
    // panel hidden at this moment, and must work all the same.
    Tap("Canvas/Back");
    EXPECT_TRUE(IsShown("Canvas/Main"));
    // Back does not undo the first tap completely: of the panels it hid, only the main one
    // returns, and the three closing panels stay hidden though they were shown at first.
    for (const char* hidden : {"Canvas/OptionsPanel", "Canvas/Back", "Canvas/Login", "Canvas/Register", "Canvas/Story"})
        EXPECT_FALSE(IsShown(hidden)) << hidden;
}

TEST_F(SceneSwitchingTest, OnlyTheMultiplayerButtonLeavesThePanelNote) {
    ASSERT_TRUE(LoadSceneText(START, "UIScene"));
    Step();
    // This button goes first because the other one leaves the key behind, and its absence could
    // then no longer be checked.
    Tap("Canvas/Main/Teach");
    Step();
    EXPECT_EQ(engine().sceneName(), "MultiplayerScene");
    EXPECT_FALSE(prefs().HasKey(PreferenceKeys::PANEL_TO_OPEN));

    // The first half ended in the multiplayer scene, so the start scene is needed again.
    ASSERT_TRUE(LoadSceneText(START, "UIScene"));
    Step();
    Tap("Canvas/Main/Play");
    // The note is written during the tap, before the load, so it is there when the next scene
    // opens.
    EXPECT_EQ(prefs().GetString(PreferenceKeys::PANEL_TO_OPEN, ""), "Student");
    EXPECT_EQ(engine().sceneName(), "UIScene"); // the load waits for the end of the frame
    Step();
    EXPECT_EQ(engine().sceneName(), "MultiplayerScene");
}

} // namespace
