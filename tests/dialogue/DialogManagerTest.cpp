/*
 * Follows one dialogue from opening to closing on a virtual clock, with a scripted story in place
 * of the real story runtime. Opening takes the input lock and plays an animation for 0.5 s; then
 * the lock is released, the continue control appears and the line is typed at 0.04 s a character.
 * A tap completes a line still being typed, or moves on from a finished one. After the last line
 * the panel plays its closing animation for another 0.5 s before the scene returns. The waits in
 * the tests run slightly past these times, which ties them to the durations.
 */
#include "dialogue/DialogManager.h"

#include "platform/ink/InkStoryRuntime.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "rooms/ModCodeHolder.h"
#include "tests/dialogue/DialogueTest.h"
#include "tests/support/ScriptedStory.h"

namespace {

const char* TWO_LINES = R"({"lines": [{"text": "Hello there."}, {"text": "Bye now."}]})";
const char* ONE_LINE = R"({"lines": [{"text": "Only me."}]})";
const char* EMPTY = R"({"lines": []})";

} // namespace

// The flow on the scripted story double: what the player sees and taps, on the virtual clock.
class DialogManagerTest : public DialogueTest {
protected:
    // The scripted runtime goes in before the scene is loaded, so any story a test opens is read
    // by it.
    void SetUp() override {
        DialogueTest::SetUp();
        ScriptedStory::Install();
        LoadDialogueScene();
    }
    // The scene is torn down while the scripted runtime is still in place. The Ink runtime is then
    // installed again, because other dialogue tests play real story files.
    void TearDown() override {
        DialogueTest::TearDown();
        ScriptedStory::Uninstall();
        platform::ink::InstallInkStoryRuntime();
    }
};

TEST_F(DialogManagerTest, StartsClosedWithPanelsHiddenAndLockReleased) {
    // The lock is taken by hand and the scene loaded a second time, since the manager made in
    // SetUp has already had its effect on the lock.
    InputLock::IsSomethingActive = true;
    ASSERT_TRUE(LoadSceneText(SceneText()));
    EXPECT_FALSE(InputLock::IsSomethingActive); // released when the manager is created
    Step();
    for (const char* path : {"Canvas/Blur", PANEL, CONTINUE, TEXT_CHOICES, IMAGE_CHOICES, "Canvas/Animation",
                             "Canvas/Dialog/SpeakerPortrait", "Canvas/Dialog/ListenerPortrait"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(IsShown(path));
    }
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_EQ(manager().choicesText.size(), 4u);
    EXPECT_EQ(manager().choicesWithImagesText.size(), 2u);
    // Text choices keep their label in a child object, while image choices carry the text on the
    // choice object itself; the manager has to collect from both layouts.
    EXPECT_EQ(manager().choicesText[1], Object("Canvas/TextChoices/Choice1/Label").text());
    EXPECT_EQ(manager().choicesWithImagesText[0], Object("Canvas/ImageChoices/Choice0").text());
}

TEST_F(DialogManagerTest, OpeningHidesTheSceneThenTypesTheFirstLine) {
    Open(StoryText(TWO_LINES));
    EXPECT_TRUE(manager().dialogIsPlaying);
    EXPECT_TRUE(ModCodeHolder::isDialogueActive);
    EXPECT_TRUE(Logged("Dialogue should be active: True"));
    EXPECT_TRUE(Logged("HERE SHOULD BE MENTIONED START"));
    EXPECT_TRUE(IsShown(PANEL));
    EXPECT_TRUE(IsShown("Canvas/Blur"));
    EXPECT_FALSE(IsShown("Canvas/Hall"));
    EXPECT_FALSE(IsShown("Canvas/Options"));
    EXPECT_EQ(StateOf(PANEL), "Up");
    EXPECT_EQ(StateOf("Canvas/Blur"), "Appear");
    EXPECT_EQ(StateOf("Canvas/Dialog/SpeakerPortrait/Image"), "default");
    // The lock and the continue control wait for the opening animation (0.5 s).
    Advance(0.4);
    EXPECT_TRUE(InputLock::IsSomethingActive);
    EXPECT_FALSE(IsShown(CONTINUE));
    EXPECT_EQ(Line(), "");
    // 0.4 s plus 0.12 s is just past the 0.5 s opening, enough for the first character but not yet
    // for the second.
    Advance(0.12);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_TRUE(Logged("Active????"));
    EXPECT_TRUE(IsShown(CONTINUE));
    EXPECT_EQ(Line(), "H");
    FinishTyping();
    EXPECT_EQ(Line(), "Hello there.");
}

// The wait ends on the frame that shows "a", so the time after it counts from a known character:
// 0.08 s is two steps and gives "abc".
TEST_F(DialogManagerTest, TypesOneCharacterPerTypingStep) {
    Open(StoryText(R"({"lines": [{"text": "abcdef"}]})"));
    ASSERT_TRUE(StepUntil([this] { return Line() == "a"; }, 2));
    Advance(0.08); // two more steps of 0.04 s
    EXPECT_EQ(Line(), "abc");
    // A Greek letter is one character: two bytes, one step.
    Open(StoryText(R"({"lines": [{"text": "αβγ"}]})"));
    ASSERT_TRUE(StepUntil([this] { return Line() == "α"; }, 2));
    Advance(0.04);
    EXPECT_EQ(Line(), "αβ");
}

TEST_F(DialogManagerTest, TapWhileTypingCompletesTheLineAndTheNextTapAdvances) {
    Open(StoryText(TWO_LINES));
    ASSERT_TRUE(StepUntil([] { return !InputLock::IsSomethingActive; }, 2));
    // About three characters at 0.04 s each, well short of the 12 in the line, so the tap below
    // falls in the middle of typing.
    Advance(0.1);
    ASSERT_NE(Line(), "Hello there.");
    PressContinue();
    Step();
    EXPECT_EQ(Line(), "Hello there.");
    EXPECT_TRUE(manager().canContinueToNextLine);
    // Long enough for a tap that was remembered by mistake to bring up the next line.
    Advance(0.5);
    EXPECT_EQ(Line(), "Hello there."); // the completing tap did not advance
    PressContinue();
    FinishTyping();
    EXPECT_EQ(Line(), "Bye now.");
    EXPECT_TRUE(manager().dialogIsPlaying);
}

TEST_F(DialogManagerTest, LastLineStaysUntilTapThenTheDialogueCloses) {
    OpenAndType(StoryText(ONE_LINE));
    // A finished line has no timeout; the dialogue waits for the tap however long it takes.
    Advance(5);
    EXPECT_EQ(Line(), "Only me.");
    EXPECT_TRUE(manager().dialogIsPlaying);
    PressContinue();
    // dialogIsPlaying drops at the tap, but ModCodeHolder::isDialogueActive stays set until the
    // closing animation is over. Code that needs the scene back must not rely on the first flag.
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_TRUE(Logged("HERE SHOULD BE MENTIONED FINISH"));
    EXPECT_FALSE(IsShown(CONTINUE));
    EXPECT_FALSE(IsShown("Canvas/Dialog/SpeakerPortrait"));
    EXPECT_EQ(StateOf(PANEL), "Down");
    EXPECT_EQ(StateOf("Canvas/Blur"), "Dissappear");
    EXPECT_TRUE(IsShown(PANEL)); // until the closing animation has run
    Advance(0.52);
    EXPECT_FALSE(IsShown(PANEL));
    EXPECT_FALSE(IsShown("Canvas/Blur"));
    EXPECT_EQ(TextOf("Canvas/Dialog/Text"), "");
    EXPECT_FALSE(ModCodeHolder::isDialogueActive);
    EXPECT_TRUE(Logged("Dialogue should NOT be active: False"));
    EXPECT_TRUE(IsShown("Canvas/Hall"));
    EXPECT_TRUE(IsShown("Canvas/Options"));
}

// With no line to show, the first 0.52 s covers the opening animation and the second the closing
// one. The lock must be free even though nothing was typed.
TEST_F(DialogManagerTest, EmptyStoryOpensAndClosesAfterTheOpeningAnimation) {
    Open(StoryText(EMPTY));
    EXPECT_TRUE(IsShown(PANEL));
    Advance(0.52);
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    Advance(0.52);
    EXPECT_FALSE(IsShown(PANEL));
    EXPECT_FALSE(ModCodeHolder::isDialogueActive);
    EXPECT_TRUE(IsShown("Canvas/Hall"));
}

TEST_F(DialogManagerTest, LineWithoutChoicesStillPlaysTheChoicePanelsUpAndShowsNoSlot) {
    // The play count is compared with its earlier value because the state name alone could not
    // show that "Up" was played exactly once for this line.
    int before = Object(TEXT_CHOICES).animator()->playCount();
    OpenAndType(StoryText(ONE_LINE));
    EXPECT_EQ(StateOf(TEXT_CHOICES), "Up");
    EXPECT_EQ(Object(TEXT_CHOICES).animator()->playCount(), before + 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Object("Canvas/TextChoices/Choice" + std::to_string(i)).activeSelf());
    EXPECT_FALSE(manager().choicesAreActive);
    EXPECT_TRUE(IsShown(CONTINUE));
}

TEST_F(DialogManagerTest, EndOfEpisodeFadesOutAndLoadsTheStartScene) {
    OpenAndType(StoryText(ONE_LINE));
    // Set directly, in place of a tag. The flag is used up by the closing: it is false again once
    // the fade has started.
    manager().endEpisode = true;
    PressContinue();
    Advance(0.52);
    EXPECT_TRUE(IsShown("Canvas/Fade"));
    EXPECT_EQ(StateOf("Canvas/Fade"), "ClosePanel");
    EXPECT_TRUE(IsShown("Canvas/Main"));
    EXPECT_FALSE(manager().endEpisode);
    // The fade runs for about a second before the restart flags change, and the scene itself is
    // replaced in the following frame, hence the extra step.
    Advance(1.02);
    EXPECT_TRUE(ModCodeHolder::startAgain);
    EXPECT_FALSE(GlobalVar::checkIfLogIn);
    Step();
    EXPECT_EQ(engine().sceneName(), "UIScene");
}

// The closing sequence's second step must not hide a story opened during its first wait.
TEST_F(DialogManagerTest, StoryOpenedDuringTheClosingWaitStaysVisibleAndPlayable) {
    OpenAndType(StoryText(ONE_LINE));
    PressContinue();
    Advance(0.2); // inside the 0.5 s of "Down"
    Open(StoryText(TWO_LINES));
    // Runs past the moment at which the first closing would have hidden the panel, and past the
    // opening of the new story.
    Advance(1);
    EXPECT_TRUE(IsShown(PANEL));
    EXPECT_TRUE(IsShown("Canvas/Blur"));
    EXPECT_TRUE(ModCodeHolder::isDialogueActive);
    EXPECT_FALSE(Logged("Dialogue should NOT be active: False"));
    EXPECT_FALSE(IsShown("Canvas/Hall"));
    FinishTyping();
    EXPECT_EQ(Line(), "Hello there.");
    PressContinue();
    FinishTyping();
    EXPECT_EQ(Line(), "Bye now.");
    PressContinue();
    // The new story's own closing must still work, so the interrupted one may not leave closing
    // disabled.
    Advance(0.52);
    EXPECT_FALSE(IsShown(PANEL));
    EXPECT_FALSE(ModCodeHolder::isDialogueActive);
    EXPECT_TRUE(IsShown("Canvas/Hall"));
}

TEST_F(DialogManagerTest, ReplacingAnOpenStoryTypesOnlyTheNewLine) {
    Open(StoryText(R"({"lines": [{"text": "A long first line that is still typing"}]})"));
    ASSERT_TRUE(StepUntil([] { return !InputLock::IsSomethingActive; }, 2));
    Advance(0.2);
    OpenAndType(StoryText(ONE_LINE));
    EXPECT_EQ(Line(), "Only me.");
    // 2 s is 50 typing steps, more than the 38 characters of the replaced line, so a typing loop
    // still running for it would show up here.
    Advance(2);
    EXPECT_EQ(Line(), "Only me.");
}

TEST_F(DialogManagerTest, HeldContinueLogsPressedEachFrame) {
    // No story is open, so the panel and the control are switched on by hand to receive the
    // pointer.
    Object(PANEL).SetActive(true);
    Object(CONTINUE).SetActive(true);
    PointerDown(CONTINUE);
    EXPECT_TRUE(ContinueButton::instance->buttonPressed);
    Step(3);
    EXPECT_EQ(CountLogged("Pressed"), 3);
    PointerUp(CONTINUE);
    EXPECT_FALSE(ContinueButton::instance->buttonPressed);
    Step();
    EXPECT_EQ(CountLogged("Pressed"), 3);
}

// The newest instance replaces the earlier one, with a logged warning and no refusal.
TEST_F(DialogManagerTest, SecondManagerAndControlTakeOver) {
    DialogManager* first = DialogManager::instance;
    ContinueButton* firstButton = ContinueButton::instance;
    auto& other = engine().CreateObject("Second");
    auto& second = other.AddComponent<DialogManager>();
    auto& secondButton = other.AddComponent<ContinueButton>();
    EXPECT_NE(first, &second);
    EXPECT_EQ(DialogManager::instance, &second);
    EXPECT_EQ(ContinueButton::instance, &secondButton);
    EXPECT_NE(ContinueButton::instance, firstButton);
    EXPECT_TRUE(Logged("Found more than one dialog manager in the scene"));
    EXPECT_TRUE(Logged("Found more than one instance"));
}

// One error comes from the story reader and one from the manager. The lock taken on opening has to
// be given back on this path too, since a lock left set would make later taps do nothing.
TEST_F(DialogManagerTest, UnreadableStoryReleasesTheLockAndStaysClosed) {
    ExpectErrorLine("ScriptedStory: not a script");
    ExpectErrorLine("Dialogue: story could not be opened [script]");
    Open(StoryText("not json"));
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_FALSE(IsShown(PANEL));
}
