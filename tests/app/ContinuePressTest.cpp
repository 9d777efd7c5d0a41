// The dialogue of the real story scene as a pupil's finger and keyboard move it on: a tap anywhere on the dialogue
// box, however short, completes the line and then goes on; Space and Enter do the same; during a cut-scene the
// continue arrow fades and taps do nothing; a line keeps its size while it types; an episode's end reaches the
// start scene's well-done panel.

#include "dialogue/ContinueButton.h"
#include "dialogue/DialogManager.h"
#include "platform/TextLayout.h"
#include "tests/app/PupilScreensTest.h"

class ContinuePressTest : public PupilScreensTest {
protected:
    static constexpr const char* TEXT = "Canvas/DialoguePanel/Text";
    DialogManager& manager() { return *DialogManager::instance; }

    // The story scene with its starting story typing a line, and the opening curtain gone.
    void OpenStory() {
        prefs().SetString("Username", "mariaa");
        ASSERT_TRUE(LoadScene("StoryScene"));
        KeepTheOfflineCoverAway();
        ASSERT_TRUE(StepUntil([this] { return !IsShown("Canvas/Curtain"); }, 5)) << "the curtain did not rise";
        ASSERT_TRUE(StepUntil([this] { return DialogManager::instance != nullptr && manager().dialogIsPlaying; }, 5));
        // A line typing, not one already typed.
        if (manager().canContinueToNextLine) {
            PointerDown("Canvas/DialoguePanel/Continue");
            Step();
            PointerUp("Canvas/DialoguePanel/Continue");
        }
        ASSERT_TRUE(StepUntil([this] { return !TextOf(TEXT).empty() && !manager().canContinueToNextLine; }, 5))
            << "the starting story did not type a line";
    }
    std::string WholeLine() { return Object(TEXT).text()->layoutText; }
    // Down and up before the next frame: the shortest tap there is, on the dialogue text (not on the arrow).
    void QuickTapOnTheBox() {
        const platform::Rect rect = engine().ScreenRect(Object(TEXT));
        platform::GameObject* hit = engine().HitTest(rect.x + rect.width * 0.3f, rect.y + rect.height * 0.5f);
        ASSERT_NE(hit, nullptr) << "a tap on the dialogue box reaches nothing";
        engine().PointerDown(*hit);
        engine().PointerUp(hit);
    }
    void QuickKey(platform::Key key) {
        engine().KeyDown(key);
        engine().KeyUp(key);
    }
    bool LineComplete() { return TextOf(TEXT) == WholeLine() && manager().canContinueToNextLine; }
};

TEST_F(ContinuePressTest, AOneFrameTapOnTheBoxCompletesTheLineThenGoesOn) {
    OpenStory();
    const std::string first = WholeLine();
    ASSERT_NE(TextOf(TEXT), first) << "the line was already typed";
    QuickTapOnTheBox();
    ASSERT_TRUE(StepUntil([this] { return LineComplete(); }, 0.1)) << "the tap was lost while the line typed";
    Step(3);
    EXPECT_EQ(WholeLine(), first) << "the tap that completed the line also skipped it";

    QuickTapOnTheBox();
    EXPECT_TRUE(StepUntil([this, &first] { return WholeLine() != first || !manager().dialogIsPlaying; }, 0.1))
        << "the tap after the line was lost";
}

TEST_F(ContinuePressTest, SpaceAndEnterDoWhatATapDoes) {
    OpenStory();
    for (platform::Key key : {platform::Key::Space, platform::Key::Return}) {
        if (!manager().dialogIsPlaying)
            break;
        const std::string line = WholeLine();
        if (!manager().canContinueToNextLine) {
            QuickKey(key);
            ASSERT_TRUE(StepUntil([this] { return LineComplete(); }, 0.1)) << "the key did not complete the line";
        }
        QuickKey(key);
        EXPECT_TRUE(StepUntil([this, &line] { return WholeLine() != line || !manager().dialogIsPlaying; }, 0.1))
            << "the key did not go on";
    }
}

TEST_F(ContinuePressTest, DuringACutSceneTheArrowFadesAndTapsDoNothing) {
    OpenStory();
    ASSERT_TRUE(StepUntil([this] { return LineComplete(); }, 10));
    const std::string line = WholeLine();
    platform::Image& arrow = *Object("Canvas/DialoguePanel/Continue").image();
    const float shown = arrow.color.a;
    manager().HandleTags({"anime:drop_books"});
    ASSERT_TRUE(manager().animationIsPlaying);
    Step();
    EXPECT_LT(arrow.color.a, shown * 0.5f);
    QuickTapOnTheBox();
    Step(5);
    EXPECT_EQ(WholeLine(), line);
    EXPECT_FALSE(ContinueButton::instance->buttonPressed); // used up, not kept for after the cut-scene
    ASSERT_TRUE(StepUntil([this] { return !manager().animationIsPlaying; }, 10));
    Step();
    EXPECT_FLOAT_EQ(arrow.color.a, shown);
    EXPECT_EQ(WholeLine(), line);
    QuickTapOnTheBox();
    EXPECT_TRUE(StepUntil([this, &line] { return WholeLine() != line || !manager().dialogIsPlaying; }, 0.1));
}

TEST_F(ContinuePressTest, ALineKeepsItsSizeAndBreaksWhileItTypes) {
    OpenStory();
    const platform::LabelLayout typing = platform::LayoutLabel(engine(), Object(TEXT));
    EXPECT_EQ(typing.text, WholeLine()); // laid out as the whole line, not as the characters typed so far
    ASSERT_TRUE(StepUntil([this] { return LineComplete(); }, 10));
    const platform::LabelLayout typed = platform::LayoutLabel(engine(), Object(TEXT));
    EXPECT_EQ(typing.layout.fontSize, typed.layout.fontSize);
    EXPECT_EQ(typing.layout.Lines(typing.text), typed.layout.Lines(typed.text));
}

TEST_F(ContinuePressTest, TheEpisodesEndReachesTheWellDonePanel) {
    OpenStory();
    manager().endEpisode = true;
    manager().ExitDialogMode();
    ASSERT_TRUE(StepUntil([this] { return engine().sceneName() == "UIScene"; }, 5));
    Advance(1.2);
    EXPECT_TRUE(IsShown("Canvas/EpisodeEndPanel"));
    EXPECT_NE(TextOf("Canvas/EpisodeEndPanel/Summary").find("Episode 1"), std::string::npos);
}
