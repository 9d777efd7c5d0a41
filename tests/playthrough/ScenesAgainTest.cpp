// Coming back to a scene, again and again in one run, as a pupil does: the story scene chosen again after leaving it
// (through the pause menu and through the end of an episode), the multiplayer scene entered and left several times.
// Every button still answers and its click still sounds, however many copies of the kept managers the scenes brought.

#include "shell/AudioManager.h"
#include "tests/playthrough/Pupil.h"

#include <algorithm>

namespace {

class ScenesAgainTest : public PupilTest {
protected:
    // The clicks heard so far on the one sound player of the run.
    int Clicks() {
        if (AudioManager::Instance == nullptr || AudioManager::Instance->sfxSource == nullptr)
            return 0;
        const auto& played = AudioManager::Instance->sfxSource->played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const std::string& clip) {
            return clip.find("click") != std::string::npos;
        }));
    }
    // A tap on a start-scene button that clicks: the click must sound.
    void TapClicking(const std::string& path) {
        const int before = Clicks();
        TapWhenTappable(path, 10);
        EXPECT_EQ(Clicks(), before + 1) << "no click for " << path;
    }
    void OpenEpisodeOne() {
        ASSERT_TRUE(WaitShown("Canvas/StartingPanel", 10)) << "the start panel";
        TapClicking("Canvas/StartingPanel/Story");
        TapClicking("Canvas/EpisodesPanel/Episode1");
        ASSERT_TRUE(StepUntil([&] { return engine().sceneName() == "StoryScene"; }, 10));
    }
};

TEST_F(ScenesAgainTest, EpisodeChosenAgainAfterLeavingThroughThePauseMenu) {
    SignedInDevice();
    ASSERT_TRUE(LoadScene("UIScene"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OpenEpisodeOne();
        // The starting story opens by itself; the pupil reads it through.
        ASSERT_TRUE(WaitShown("Canvas/DialoguePanel", 10));
        const DialogueSeen seen = PlayDialogue();
        EXPECT_TRUE(seen.ended);
        EXPECT_GT(seen.presses, 2);
        TapWhenTappable("Canvas/OptionButton", 10);
        TapWhenTappable("Canvas/PausePanel/Exit", 5);
        ASSERT_TRUE(StepUntil([&] { return engine().sceneName() == "UIScene"; }, 10));
    }
    EXPECT_EQ(CountLogged("Sound Not Found"), 0);
}

TEST_F(ScenesAgainTest, MultiplayerSceneEnteredAndLeftSeveralTimes) {
    SignedInDevice();
    ASSERT_TRUE(LoadScene("UIScene"));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(WaitShown("Canvas/StartingPanel", 10)) << "the start panel";
        TapClicking("Canvas/StartingPanel/Together");
        ASSERT_TRUE(StepUntil([&] { return engine().sceneName() == "MultiplayerScene"; }, 10));
        ASSERT_TRUE(WaitTappable("Canvas/StudentPanel/Back", 10));
        Advance(1);
        TapOnScreen("Canvas/StudentPanel/Back");
        ASSERT_TRUE(StepUntil([&] { return engine().sceneName() == "UIScene"; }, 10));
    }
    // And the story scene after it all.
    OpenEpisodeOne();
    ASSERT_TRUE(WaitShown("Canvas/DialoguePanel", 10));
    EXPECT_TRUE(PlayDialogue().ended);
}

// The click is bound to the start scene's own sound player, which removes itself because the first one of the run
// lives on. A binding to a component that is gone reaches the kept one of its type, or is dropped with a warning.
TEST_F(ScenesAgainTest, BindingToAGoneComponentReachesTheKeptOneOrIsDropped) {
    ASSERT_TRUE(LoadSceneText(R"json({
      "objects": [{"path": "Sound"}, {"path": "Sound/Sfx", "audioSource": {}}],
      "components": [{"object": "Sound", "type": "AudioManager", "fields": {
          "sfxSounds": [["click", "audio/sfx/click.ogg"]], "sfxSource": "Sound/Sfx"}}]
    })json",
                              "First"));
    Step();
    AudioManager* kept = AudioManager::Instance;
    ASSERT_NE(kept, nullptr);
    // The same scene again: its sound player is a copy that goes at the end of its first frame.
    ASSERT_TRUE(LoadSceneText(R"json({
      "objects": [{"path": "Sound"}, {"path": "Sound/Sfx", "audioSource": {}}, {"path": "Play", "button": {}}],
      "components": [{"object": "Sound", "type": "AudioManager", "fields": {
          "sfxSounds": [["click", "audio/sfx/click.ogg"]], "sfxSource": "Sound/Sfx"}}],
      "bindings": [{"object": "Play", "event": "click", "target": "Sound", "component": "AudioManager",
                    "operation": "PlaySfx", "argument": "click"}]
    })json",
                              "Second"));
    Step(2);
    ASSERT_EQ(AudioManager::Instance, kept);
    Tap("Play");
    ASSERT_EQ(kept->sfxSource->played().size(), 1u);
    // Nothing of that type is kept any more: the tap is dropped, with one warning however often it comes.
    platform::Destroy(kept->gameObject());
    Step();
    Tap("Play");
    Tap("Play");
    EXPECT_EQ(CountLogged("Scene: Play: click -> Sound.AudioManager.PlaySfx: its AudioManager is gone; the call is "
                          "dropped"),
              1);
}

} // namespace
