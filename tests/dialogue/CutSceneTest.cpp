/*
 * Tests how "anime" tags run cut-scenes over the story. A tag starts the animator's state at once,
 * shows the scene's panel after one second and keeps animationIsPlaying set for a further wait
 * that depends on the scene. While that flag is set, presses on the continue control are
 * swallowed; the panel itself stays until "stop_anime" or the next line. The tests advance game
 * time by hand, so their numbers must add up to those waits.
 */
#include "dialogue/DialogManager.h"
#include "tests/dialogue/DialogueTest.h"

// Cut-scenes hold the story while they run; giggles do not.
class CutSceneTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        LoadDialogueScene();
    }
};

// One manager runs all the scenes in turn, so each row also proves that the one before it was
// cleared away.
TEST_F(CutSceneTest, EveryAnimeValueShowsItsPanelAndStateForItsTime) {
    struct Row {
        std::string value;
        std::string panel;
        std::string state;
        double secondWait;
    } rows[] = {
        {"drop_books", "DropTheBook", "DropTheBook", 3},
        {"leave_class", "LeaveClass", "LeaveClass", 3},
        {"sitting_on_the_sidelines", "KidSittingAlone", "Kid_left_alone", 5},
        {"classmate_remains_out_of_teams", "Football", "football", 10},
        {"fighting_a_classmate", "Argument", "argument", 9},
        {"jokes_about_origins", "ForeignChild", "Foreign", 4},
        {"girl_in_traditional_dress", "TraditionalClothing", "traditional_clothing", 4},
        {"witch_summoned", "WitchAppears", "Witch_Intro", 17},
        {"Leader", "Leader", "Leader", 5},
        {"ThrowBooks", "ThrowBooks", "Throw_Books", 5},
        {"Food", "Food", "Food", 4},
        {"Lunch", "Lunch", "Lunch", 5},
        {"WhereDoYouGo", "WhereDoYouGo", "WherDoYouGo", 5},
        {"witch_win", "WitchWin", "witch_win", 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        std::string panel = "Canvas/Animation/" + row.panel;
        manager().HandleTags({"anime:" + row.value});
        EXPECT_TRUE(manager().animationIsPlaying);
        EXPECT_TRUE(IsShown("Canvas/Animation"));
        // The panel holds back for the first second although its parent and the animator are
        // already active.
        EXPECT_FALSE(Object(panel).activeSelf());
        // Its own state plays from the first moment (never the previous cut-scene's last frame), and runs on
        // without starting over when the scene panel shows.
        platform::Animator* animator = Object("Canvas/Animation").animator();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(StateOf("Canvas/Animation"), row.state);
        // Remembered so that a restart is noticed when the panel appears; the state name alone
        // would look the same after one.
        const int plays = animator->playCount();
        Advance(0.5);
        EXPECT_EQ(StateOf("Canvas/Animation"), row.state);
        Advance(0.5);
        EXPECT_EQ(animator->playCount(), plays);
        EXPECT_TRUE(Object(panel).activeSelf());
        EXPECT_EQ(StateOf("Canvas/Animation"), row.state);
        // Stops just short of the end: "drop_books" is then at 1 + 2.96 seconds and still playing,
        // and the last 0.04 brings it to 4.
        Advance(row.secondWait - 0.04);
        EXPECT_TRUE(manager().animationIsPlaying);
        Advance(0.04);
        EXPECT_FALSE(manager().animationIsPlaying);
        EXPECT_TRUE(IsShown(panel)); // until "stop_anime"
        manager().HandleTags({"anime:stop_anime"});
        EXPECT_FALSE(Object(panel).activeSelf());
        EXPECT_FALSE(IsShown("Canvas/Animation"));
    }
    // A value without a cut-scene must not set the flag, or the story would be held with nothing
    // to release it.
    manager().HandleTags({"anime:unknown"});
    EXPECT_FALSE(manager().animationIsPlaying);
}

// A press during the scene is used up, not saved: the line is unchanged even after the scene ends,
// and a new press is needed to go on.
TEST_F(CutSceneTest, TapsDuringACutSceneAreConsumedAndTheStoryWaits) {
    OpenAndType(Story("stories/cutscene.json"));
    EXPECT_EQ(Line(), "The books fall.");
    ASSERT_TRUE(manager().animationIsPlaying);
    PressContinue();
    EXPECT_FALSE(ContinueButton::instance->buttonPressed); // consumed
    Advance(2);
    EXPECT_EQ(Line(), "The books fall.");
    Advance(2.1); // 1 + 3 seconds from the line's start
    EXPECT_FALSE(manager().animationIsPlaying);
    EXPECT_EQ(Line(), "The books fall.");
    PressContinue();
    FinishTyping();
    EXPECT_EQ(Line(), "Pick them up.");
    EXPECT_FALSE(IsShown("Canvas/Animation"));
}

// Hiding and holding are separate: the tag takes the pictures away but does not shorten the wait.
// "witch_summoned" lasts 1 + 17 seconds, so the 3 and 15 advanced here just reach its end.
TEST_F(CutSceneTest, StopAnimeDuringTheWaitsHidesAtOnceAndTheTimeStillRunsOut) {
    manager().HandleTags({"anime:witch_summoned"});
    Advance(3);
    EXPECT_TRUE(IsShown("Canvas/Animation/WitchAppears"));
    manager().HandleTags({"anime:stop_anime"});
    EXPECT_FALSE(IsShown("Canvas/Animation"));
    EXPECT_FALSE(Object("Canvas/Animation/WitchAppears").activeSelf());
    EXPECT_TRUE(manager().animationIsPlaying);
    Advance(15);
    EXPECT_FALSE(manager().animationIsPlaying);
}

// Both scenes share one flag, and the first to finish clears it. "drop_books" ends at 1 + 3 = 4
// seconds, while the witch's panel, due to hold until 18, is still up.
TEST_F(CutSceneTest, TwoCutScenesOnOneLineUnblockWhenTheFirstEnds) {
    manager().HandleTags({"anime:drop_books", "anime:witch_summoned"});
    Advance(4);
    EXPECT_FALSE(manager().animationIsPlaying);
    EXPECT_TRUE(Object("Canvas/Animation/WitchAppears").activeSelf());
}

// The giggle must run without the portrait being visible and must leave the story free to go on.
TEST_F(CutSceneTest, GiggleOnAHiddenPortraitStillPlaysItsStates) {
    ASSERT_FALSE(IsShown("Canvas/Dialog/SpeakerPortrait"));
    auto* animator = Object("Canvas/Dialog/SpeakerPortrait").animator();
    int before = animator->playCount();
    manager().HandleTags({"speaking:left"});
    EXPECT_EQ(StateOf("Canvas/Dialog/SpeakerPortrait"), "Giggle");
    EXPECT_FALSE(manager().animationIsPlaying);
    Advance(0.62);
    EXPECT_EQ(StateOf("Canvas/Dialog/SpeakerPortrait"), "Default");
    // Two plays: the giggle and the return to "Default".
    EXPECT_EQ(animator->playCount(), before + 2);
}
