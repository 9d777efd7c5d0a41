/*
 * Checks the map of global story variables that the manager keeps between stories. The map is
 * filled from the globals asset, copied into each story that starts listening, and updated by the
 * story's changes until listening stops. Most tests play whole stories through the scene, while
 * two build a DialogueVariables of their own and work on a story directly.
 */
#include "dialogue/DialogueVariables.h"

#include "tests/dialogue/DialogueTest.h"

// Global story variables carried from one story to the next through real ink stories.
class DialogueVariablesTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        LoadDialogueScene();
    }
    // Plays the open story to its end and waits for the panel to close.
    void PlayToEnd() {
        // The flag is tested before FinishTyping because that helper fails on a dialogue that has
        // already closed.
        while (manager().dialogIsPlaying) {
            FinishTyping();
            PressContinue();
        }
        // Slightly longer than the 0.5 of the dialogue panel's "Down" state, so the closing
        // animation is over before another story is opened.
        Advance(0.6);
    }
    // Goes through manager() at every call, so after a scene is loaded again it reads the current
    // manager's map. A reference kept from before the load would not.
    std::map<std::string, platform::StoryValue>& variables() { return manager().dialogueVariables->variables; }
};

TEST_F(DialogueVariablesTest, GlobalsAssetDeclaresTheNamesAndFirstValues) {
    EXPECT_EQ(variables().size(), 3u);
    EXPECT_EQ(variables().at("score"), platform::StoryValue::Int(0));
    EXPECT_EQ(variables().at("met_robert"), platform::StoryValue::Bool(false));
    EXPECT_EQ(variables().at("nickname"), platform::StoryValue::String("nobody"));
    EXPECT_TRUE(Logged("Initialized global dialogue variable: score = 0"));
    EXPECT_TRUE(Logged("Initialized global dialogue variable: met_robert = false"));
    EXPECT_TRUE(Logged("Initialized global dialogue variable: nickname = nobody"));
}

TEST_F(DialogueVariablesTest, WhatOneStorySetsTheNextStoryStartsWith) {
    OpenAndType(Story("stories/sets_globals.json"));
    EXPECT_EQ(Line(), "Score is 0, nickname nobody.");
    PlayToEnd();
    EXPECT_EQ(variables().at("score"), platform::StoryValue::Int(3));
    EXPECT_EQ(variables().at("nickname"), platform::StoryValue::String("Robbie"));
    // A variable the globals asset does not declare is neither remembered nor copied.
    EXPECT_EQ(variables().count("local_only"), 0u);
    OpenAndType(Story("stories/reads_globals.json"));
    EXPECT_EQ(Line(), "Score 3, nickname Robbie, local 5.");
}

TEST_F(DialogueVariablesTest, TheCopyIntoANewStoryIsNotReportedBack) {
    variables()["score"] = platform::StoryValue::Int(8);
    platform::StoryAsset asset = Story("stories/reads_globals.json");
    auto story = platform::CreateStory(asset.text);
    ASSERT_NE(story, nullptr);
    std::vector<std::string> heard;
    story->AddVariableListener(
        [&heard](const std::string& name, const platform::StoryValue&) { heard.push_back(name); });
    DialogueVariables mirror(Story("stories/globals.json"));
    // The manager's map holds 8 and this one 5, so reading 5 from the story shows that the copy
    // came from the mirror's own map.
    mirror.variables["score"] = platform::StoryValue::Int(5);
    mirror.StartListening(*story);
    EXPECT_EQ(story->GetVariable("score"), platform::StoryValue::Int(5));
    // Only the mirror's own listener was added after the copy; a change now reaches it.
    story->SetVariable("score", platform::StoryValue::Int(6));
    EXPECT_EQ(mirror.variables.at("score"), platform::StoryValue::Int(6));
    mirror.StopListening(*story);
    story->SetVariable("score", platform::StoryValue::Int(9));
    // The value stays at 6 although the story now has 9, because listening has stopped.
    EXPECT_EQ(mirror.variables.at("score"), platform::StoryValue::Int(6));
}

TEST_F(DialogueVariablesTest, ASceneLoadStartsAgainFromTheAsset) {
    OpenAndType(Story("stories/sets_globals.json"));
    PlayToEnd();
    EXPECT_EQ(variables().at("score"), platform::StoryValue::Int(3));
    LoadDialogueScene();
    EXPECT_EQ(variables().at("score"), platform::StoryValue::Int(0));
}

TEST_F(DialogueVariablesTest, AnAssetWithoutVariablesGivesAnEmptyMap) {
    DialogueVariables mirror(Story("stories/cutscene.json"));
    EXPECT_TRUE(mirror.variables.empty());
    auto story = platform::CreateStory(Story("stories/reads_globals.json").text);
    mirror.StartListening(*story);
    // With nothing to copy, the story keeps the first values it declares itself.
    EXPECT_EQ(story->Continue(), "Score 0, nickname nobody, local 5.\n");
}
